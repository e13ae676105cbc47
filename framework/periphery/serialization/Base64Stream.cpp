/*
 * Puts the Base64 reader and writer behind the general stream interface. The constructor makes
 * just one of the two according to the mode, and which pointer is set then decides what the stream
 * can do. Reads go through Reader() and writes through Writer(), which check for disposal and for
 * the right direction before handing out the object.
 */
#include "framework/periphery/serialization/Base64Stream.h"

#include <utility>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Serialization {

Base64Stream::Base64Stream(std::shared_ptr<System::IO::Stream> baseStream, Base64StreamMode mode)
    : baseStream_(std::move(baseStream)), mode_(mode) {
    if (!baseStream_) throw System::ArgumentNullException("baseStream");
    switch (mode_) {
        // The false keeps the base stream open when the writer or reader is disposed.
        case Base64StreamMode::Encode: writer_ = std::make_unique<Base64Writer>(baseStream_, false); break;
        case Base64StreamMode::Decode: reader_ = std::make_unique<Base64Reader>(baseStream_, false); break;
        default: throw System::NotImplementedException();
    }
}

Base64Stream::~Base64Stream() {
    try {
        // Called here because the writer and reader still exist; once the base class destructor
        // runs, this class's OnDispose can no longer be reached.
        Dispose();
    } catch (...) {
        // the writer's tail cannot be written now; the base stream is not ours to fix
    }
}

bool Base64Stream::CanRead() const { return !IsDisposed() && reader_ && baseStream_->CanRead(); }

bool Base64Stream::CanWrite() const { return !IsDisposed() && writer_ && baseStream_->CanWrite(); }

std::int64_t Base64Stream::Length() const { throw System::NotSupportedException(); }
void Base64Stream::SetLength(std::int64_t) { throw System::NotSupportedException(); }
std::int64_t Base64Stream::Position() const { throw System::NotSupportedException(); }
void Base64Stream::SetPosition(std::int64_t) { throw System::NotSupportedException(); }
std::int64_t Base64Stream::Seek(std::int64_t, System::IO::SeekOrigin) { throw System::NotSupportedException(); }

Base64Reader& Base64Stream::Reader() {
    // Checked first, so a disposed stream reports its disposal even when the direction is wrong
    // too.
    ThrowIfDisposed();
    if (!reader_) throw System::NotSupportedException("Base64Stream");
    return *reader_;
}

Base64Writer& Base64Stream::Writer() {
    ThrowIfDisposed();
    if (!writer_) throw System::NotSupportedException("Base64Stream");
    return *writer_;
}

std::size_t Base64Stream::Read(std::span<std::uint8_t> buffer) { return Reader().Read(buffer); }

int Base64Stream::ReadByte() { return Reader().ReadByte(); }

void Base64Stream::Write(std::span<const std::uint8_t> buffer) { Writer().Write(buffer); }

void Base64Stream::WriteByte(std::uint8_t value) { Writer().Write(value); }

void Base64Stream::Flush() {
    ThrowIfDisposed();
    // The writer goes first so that its padded tail is in the base stream before that is flushed.
    // When decoding, only the base stream is flushed.
    if (writer_) writer_->Flush();
    baseStream_->Flush();
}

void Base64Stream::OnDispose() {
    // Disposing the writer writes the tail of an unfinished group; the base stream is then left
    // positioned before that tail, not after it.
    if (writer_) writer_->Dispose();
    if (reader_) reader_->Dispose();
}

}  // namespace Modules::Atrium::Serialization
