/*
 * Forwards stream calls to an inner file stream after checking that this wrapper is still open,
 * and syncs the file to disk on closing. Callers that need to know whether that worked must call
 * Dispose themselves, because the destructor drops the error.
 */
#include "framework/periphery/storage/DurableFileStream.h"

#include <exception>
#include <utility>

namespace Modules::Atrium::Storage {

DurableFileStream::DurableFileStream(std::string path, System::IO::FileMode mode, System::IO::FileAccess access)
    : file_(std::move(path), mode, access) {}

// Dispose has to run here: once the base destructor starts, this class's OnDispose and file_ are
// gone.
DurableFileStream::~DurableFileStream() {
    try {
        Dispose();
    } catch (...) {
        // a stream dropped without closing has no one to tell
    }
}

std::int64_t DurableFileStream::Length() const {
    ThrowIfDisposed();
    return file_.Length();
}

void DurableFileStream::SetLength(std::int64_t length) {
    ThrowIfDisposed();
    file_.SetLength(length);
}

std::int64_t DurableFileStream::Position() const {
    ThrowIfDisposed();
    return file_.Position();
}

void DurableFileStream::SetPosition(std::int64_t position) {
    ThrowIfDisposed();
    file_.SetPosition(position);
}

std::int64_t DurableFileStream::Seek(std::int64_t offset, System::IO::SeekOrigin origin) {
    ThrowIfDisposed();
    return file_.Seek(offset, origin);
}

std::size_t DurableFileStream::Read(std::span<std::uint8_t> buffer) {
    ThrowIfDisposed();
    return file_.Read(buffer);
}

int DurableFileStream::ReadByte() {
    ThrowIfDisposed();
    return file_.ReadByte();
}

void DurableFileStream::Write(std::span<const std::uint8_t> buffer) {
    ThrowIfDisposed();
    file_.Write(buffer);
}

void DurableFileStream::WriteByte(std::uint8_t value) {
    ThrowIfDisposed();
    file_.WriteByte(value);
}

// Passes no argument, unlike OnDispose, so no sync to disk is asked for here.
void DurableFileStream::Flush() {
    ThrowIfDisposed();
    file_.Flush();
}

// The two steps have separate handlers so that a failed sync still closes the file. If both fail,
// the sync error is thrown and the close error dropped.
void DurableFileStream::OnDispose() {
    std::exception_ptr error;
    try {
        file_.Flush(true);
    } catch (...) {
        error = std::current_exception();
    }
    try {
        file_.Dispose();
    } catch (...) {
        if (!error) error = std::current_exception();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace Modules::Atrium::Storage
