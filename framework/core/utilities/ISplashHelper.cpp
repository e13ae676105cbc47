/*
 * Registers the splash helper with the runtime type system as an interface.
 */
#include "framework/core/utilities/ISplashHelper.h"

CREAMLINE_TYPE(Modules::General::Utilities::ISplashHelper, "Modules.General.Utilities.ISplashHelper") { b.Interface(); }
