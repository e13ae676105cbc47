#pragma once

#include <memory>

#include "framework/periphery/serialization/Base64Reader.h"
#include "framework/periphery/serialization/Base64StreamMode.h"
#include "framework/periphery/serialization/Base64Writer.h"
#include "runtime/io/Stream.h"

namespace Modules::Atrium::Serialization {

// A stream that Base64-encodes what is written to it (Encode) or decodes what is read from it
// (Decode), over a base stream it never disposes. Only its own direction works: reading while
// encoding or writing while decoding throws NotSupportedException "Base64Stream"; it cannot seek
// (Length, Position, Seek and SetLength throw NotSupportedException). Encoding needs a base
// stream that can seek (see Base64Writer). Flush writes the padded tail (Encode) and flushes the
// base stream; Dispose flushes the writer and leaves the base stream open. One thread at a time.
class Base64Stream final : public System::IO::Stream {
public:
    // NotImplementedException for a mode other than Encode and Decode.
    Base64Stream(std::shared_ptr<System::IO::Stream> baseStream, Base64StreamMode mode);
    ~Base64Stream() override;

    Base64StreamMode Mode() const noexcept { return mode_; }

    bool CanRead() const override;
    bool CanWrite() const override;
    bool CanSeek() const override { return false; }

    std::int64_t Length() const override;
    void SetLength(std::int64_t length) override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;
    std::int64_t Seek(std::int64_t offset, System::IO::SeekOrigin origin) override;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    int ReadByte() override;
    void Write(std::span<const std::uint8_t> buffer) override;
    void WriteByte(std::uint8_t value) override;
    void Flush() override;

protected:
    void OnDispose() override;

private:
    Base64Reader& Reader();
    Base64Writer& Writer();

    std::shared_ptr<System::IO::Stream> baseStream_;
    Base64StreamMode mode_;
    std::unique_ptr<Base64Reader> reader_;
    std::unique_ptr<Base64Writer> writer_;
};

}  // namespace Modules::Atrium::Serialization
