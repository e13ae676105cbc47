#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Modules::Advertising {

// The complex-script steps of the consent window's texts: Arabic reshaping for right-to-left
// display and the conversion of Hindi text to the legacy encoding of the window's Hindi font.
// The shaper in use is PassThroughTextShaper until another is installed. Main thread only.
class ConsentTextShaper {
public:
    virtual ~ConsentTextShaper() = default;

    virtual std::string ReshapeArabic(std::string_view text) const = 0;
    virtual std::string ToLegacyHindi(std::string_view text) const = 0;

    static const ConsentTextShaper& Current();
    // Null restores the pass-through shaper.
    static void Install(std::shared_ptr<const ConsentTextShaper> shaper);
};

// Gives every text back as it came (left to right, Unicode): no complex-script shaping is built
// here.
class PassThroughTextShaper : public ConsentTextShaper {
public:
    std::string ReshapeArabic(std::string_view text) const override { return std::string(text); }
    std::string ToLegacyHindi(std::string_view text) const override { return std::string(text); }
};

}  // namespace Modules::Advertising
