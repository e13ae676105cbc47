#pragma once

#include <cstdint>
#include <string>

#include "runtime/Delegate.h"

namespace Modules::General {

using NativeTextureHandle = std::intptr_t;

// What an external texture loader knows of an image before loading it.
struct TextureInfo {
    bool exist = false;
    int width = 0;
    int height = 0;
};

// An external texture loader the engine could hand image loads to.
class ITextureLoader {
public:
    using Callback = System::Action<NativeTextureHandle, NativeTextureHandle>;

    virtual ~ITextureLoader() = default;

    virtual void Init(Callback load, Callback fail) = 0;
    virtual TextureInfo GetInfo(const std::string& imagePath) = 0;
    virtual NativeTextureHandle LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    virtual NativeTextureHandle LoadTextureAsync(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(NativeTextureHandle handle) = 0;
    virtual void Deinit() = 0;
};

// The native texture manager; on this platform no loader is registered and the loader knows no
// image. OnTextureLoad and OnTextureFail are entry points for native code (any thread): they
// pass the two handles to the callback Init stored, when one is stored.
class QxTextureManager {
public:
    // Run by the engine before the first scene loads; does nothing.
    static void RuntimeInitialize();

    class QxTextureLoader : public ITextureLoader {
    public:
        void Init(Callback load, Callback fail) override;
        TextureInfo GetInfo(const std::string& imagePath) override;
        NativeTextureHandle LoadTexture(const std::string& imagePath, bool doMipMaps) override;
        NativeTextureHandle LoadTextureAsync(const std::string& imagePath, bool doMipMaps) override;
        void ReleaseTexture(NativeTextureHandle handle) override;
        void Deinit() override;

        static void OnTextureLoad(NativeTextureHandle textureID, NativeTextureHandle newTexturePointer);
        static void OnTextureFail(NativeTextureHandle textureID, NativeTextureHandle newTexturePointer);
    };
};

}  // namespace Modules::General
