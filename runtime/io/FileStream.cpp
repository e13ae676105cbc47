/*
 * Puts one 4096-byte buffer between callers and positioned system calls on a file descriptor. The
 * buffer holds either bytes read ahead or bytes waiting to be written, and buffered_ says which.
 * position_ is the stream's own position; the kernel's file offset plays no part, since reads and
 * writes pass theirs explicitly. Pending bytes go through WriteOut before the file is read,
 * resized or repositioned, so those operations see what was written earlier.
 */
#include "runtime/io/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "runtime/Exceptions.h"

namespace System::IO {
namespace {

// Also the threshold at which a request bypasses the buffer.
constexpr std::size_t kBufferSize = 4096;

int OpenFlags(FileMode mode, FileAccess access) {
    // Keeps the descriptor from being inherited by a program started with exec.
    int flags = O_CLOEXEC;
    switch (access) {
        case FileAccess::Read: flags |= O_RDONLY; break;
        case FileAccess::Write: flags |= O_WRONLY; break;
        case FileAccess::ReadWrite: flags |= O_RDWR; break;
        default: throw ArgumentOutOfRangeException("access");
    }
    switch (mode) {
        // O_EXCL makes open fail when the path exists, so checking and creating are one atomic
        // step.
        case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
        case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
        case FileMode::Open: break;
        case FileMode::OpenOrCreate: flags |= O_CREAT; break;
        case FileMode::Truncate: flags |= O_TRUNC; break;
        default: throw ArgumentOutOfRangeException("mode");
    }
    // Refused before open is called, so a wrong combination leaves an existing file untouched.
    const bool truncates = mode == FileMode::Create || mode == FileMode::Truncate;
    if (truncates && access == FileAccess::Read)
        throw ArgumentException("A file opened only for reading cannot be created or truncated.", "access");
    return flags;
}

}  // namespace

FileStream::FileStream(std::string path, FileMode mode, FileAccess access) : path_(std::move(path)) {
    const int flags = OpenFlags(mode, access);
    do {
        // The permissions count only when the call creates the file, and the process umask may
        // reduce them.
        fd_ = ::open(path_.c_str(), flags, 0644);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        // A missing parent folder ends here too, even in the modes that create a file.
        if (errno == ENOENT) throw IOException("Could not find file '" + path_ + "'.");
        Fail("open");
    }
    struct stat info {};
    // A folder can be opened for reading, so it has to be recognised afterwards. The descriptor is
    // closed by hand because the destructor does not run for an object whose constructor throws.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw IOException("Access to the path '" + path_ + "' is denied: it is a folder.");
    }
    canRead_ = access != FileAccess::Write;
    canWrite_ = access != FileAccess::Read;
}

// Dispose has to be called from here: once the base destructor runs, the OnDispose override can no
// longer be reached. The catch keeps an exception from leaving the destructor, which would end the
// program.
FileStream::~FileStream() {
    try {
        Dispose();
    } catch (...) {
        // a buffer that cannot be written out now is lost with the stream
    }
}

// Reads errno, so it must be called right after the failed system call.
void FileStream::Fail(const char* what) const {
    throw IOException(std::string(what) + " failed for '" + path_ + "': " + std::strerror(errno));
}

void FileStream::RequireReadable() const {
    ThrowIfDisposed();
    if (!canRead_) throw NotSupportedException("Stream does not support reading.");
}

void FileStream::RequireWritable() const {
    ThrowIfDisposed();
    if (!canWrite_) throw NotSupportedException("Stream does not support writing.");
}

// After a short write it goes on where that one stopped: with 6 of 10 bytes written, the next call
// sends 4 bytes at offset + 6. position_ is left to the caller.
void FileStream::WriteAt(const std::uint8_t* bytes, std::size_t count, std::int64_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pwrite(fd_, bytes + done, count - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
}

// May answer fewer bytes than asked for, and 0 at the end of the file.
std::size_t FileStream::ReadAt(std::uint8_t* bytes, std::size_t count, std::int64_t offset) {
    ssize_t n;
    do {
        n = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) Fail("read");
    return static_cast<std::size_t>(n);
}

// Does nothing unless bytes are pending, so read-ahead survives it. The state is cleared only
// after WriteAt returns; if that throws, the bytes stay marked as pending.
void FileStream::WriteOut() {
    if (buffered_ != Buffered::Writing) return;
    WriteAt(buffer_.data(), bufferLength_, bufferStart_);
    buffered_ = Buffered::None;
    bufferLength_ = 0;
}

void FileStream::Fill() {
    // Has to come first: the read below reuses the same memory and must also find the pending
    // bytes in the file.
    WriteOut();
    if (buffer_.size() < kBufferSize) buffer_.resize(kBufferSize);
    bufferLength_ = ReadAt(buffer_.data(), buffer_.size(), position_);
    buffered_ = Buffered::Reading;
    bufferStart_ = position_;
}

std::int64_t FileStream::Length() const {
    ThrowIfDisposed();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Fail("stat");
    std::int64_t length = info.st_size;
    // Pending bytes may reach past the end of the file: with 100 bytes in the file and 20 pending
    // from offset 90, the length is 110.
    if (buffered_ == Buffered::Writing)
        length = std::max(length, bufferStart_ + static_cast<std::int64_t>(bufferLength_));
    return length;
}

void FileStream::SetLength(std::int64_t length) {
    RequireWritable();
    if (length < 0) throw ArgumentOutOfRangeException("length");
    // Pending bytes are written before the cut so that it applies to them as well. Read-ahead is
    // dropped because it could hold bytes beyond the new end.
    WriteOut();
    buffered_ = Buffered::None;
    bufferLength_ = 0;
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) Fail("truncate");
    position_ = std::min(position_, length);
}

std::int64_t FileStream::Position() const {
    ThrowIfDisposed();
    return position_;
}

void FileStream::SetPosition(std::int64_t position) {
    ThrowIfDisposed();
    if (position < 0) throw ArgumentOutOfRangeException("value");
    // Pending bytes form one run starting at bufferStart_, so a move ends that run. Read-ahead is
    // kept, and a later Read can use it if the new position falls inside.
    WriteOut();
    position_ = position;
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
    ThrowIfDisposed();
    std::int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin: base = 0; break;
        case SeekOrigin::Current: base = position_; break;
        // Length counts pending bytes too, so the end is the one the caller has written up to.
        case SeekOrigin::End: base = Length(); break;
        default: throw ArgumentException("Invalid seek origin.", "origin");
    }
    if (base + offset < 0)
        throw IOException("An attempt was made to move the position before the beginning of the stream.");
    SetPosition(base + offset);
    return position_;
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    RequireReadable();
    if (buffer.empty()) return 0;
    // With bufferStart_ 4096 and 100 bytes read ahead, position 4195 is served from the buffer and
    // 4196 is not.
    const bool inBuffer = buffered_ == Buffered::Reading && position_ >= bufferStart_ &&
                          position_ < bufferStart_ + static_cast<std::int64_t>(bufferLength_);
    if (!inBuffer) {
        // A large request is read straight into the caller's memory, saving a copy; pending bytes
        // still have to reach the file first.
        if (buffer.size() >= kBufferSize) {
            WriteOut();
            const std::size_t count = ReadAt(buffer.data(), buffer.size(), position_);
            position_ += static_cast<std::int64_t>(count);
            return count;
        }
        Fill();
        if (bufferLength_ == 0) return 0;
    }
    const auto offset = static_cast<std::size_t>(position_ - bufferStart_);
    // Answers only what the buffer has left, without refilling: with 100 bytes left, a request for
    // 300 gets 100, so callers needing more must call again.
    const std::size_t count = std::min(buffer.size(), bufferLength_ - offset);
    std::memcpy(buffer.data(), buffer_.data() + offset, count);
    position_ += static_cast<std::int64_t>(count);
    return count;
}

int FileStream::ReadByte() {
    std::uint8_t byte = 0;
    return Read(std::span<std::uint8_t>(&byte, 1)) == 0 ? -1 : byte;
}

void FileStream::Write(std::span<const std::uint8_t> buffer) {
    RequireWritable();
    if (buffer.empty()) return;
    // Read-ahead would go stale once the file changes. Dropping it loses nothing, because
    // position_ already counts only the bytes handed out.
    if (buffered_ == Buffered::Reading) {
        buffered_ = Buffered::None;
        bufferLength_ = 0;
    }
    // With 4000 bytes pending, 96 more still fit, while 97 force them out first. Any write large
    // enough to bypass the buffer also passes here, which keeps the writes in order.
    if (buffered_ == Buffered::Writing && bufferLength_ + buffer.size() > kBufferSize) WriteOut();
    if (buffer.size() >= kBufferSize) {
        WriteAt(buffer.data(), buffer.size(), position_);
        position_ += static_cast<std::int64_t>(buffer.size());
        return;
    }
    if (buffered_ != Buffered::Writing) {
        if (buffer_.size() < kBufferSize) buffer_.resize(kBufferSize);
        buffered_ = Buffered::Writing;
        // While writing, position_ stays equal to bufferStart_ + bufferLength_, which is why
        // appending to the buffer is enough.
        bufferStart_ = position_;
        bufferLength_ = 0;
    }
    std::memcpy(buffer_.data() + bufferLength_, buffer.data(), buffer.size());
    bufferLength_ += buffer.size();
    position_ += static_cast<std::int64_t>(buffer.size());
}

void FileStream::WriteByte(std::uint8_t value) { Write(std::span<const std::uint8_t>(&value, 1)); }

void FileStream::Flush() { Flush(false); }

void FileStream::Flush(bool flushToDisk) {
    ThrowIfDisposed();
    WriteOut();
    // fsync covers only what the kernel has received, so the buffer must be written out before it.
    if (flushToDisk && canWrite_ && ::fsync(fd_) != 0) Fail("fsync");
}

// The stream already counts as disposed here, so this calls WriteOut directly; Flush would throw.
// A failure is held back until the descriptor is closed, then passed on.
void FileStream::OnDispose() {
    std::exception_ptr error;
    try {
        WriteOut();
    } catch (...) {
        error = std::current_exception();
    }
    ::close(std::exchange(fd_, -1));
    if (error) std::rethrow_exception(error);
}

}  // namespace System::IO
