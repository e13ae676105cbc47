/*
 * Implements file and folder operations with std::filesystem for queries, copies and recursive
 * work, and with direct POSIX calls where replacing or durability matters. Failed calls end in
 * Fail or DestinationExists, which turn the error into an IOException. MoveFile and
 * CreateDirectory change names first and then call SyncFolder on the folders that hold those
 * names, since syncing a folder earlier would not cover the change.
 */
#include "framework/periphery/storage/CommonFileSystemStorage.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/periphery/hosting/AppHost.h"
#include "framework/periphery/storage/DurableFileStream.h"
#include "framework/periphery/storage/StorageDetail.h"
#include "framework/periphery/storage/IStorageService.h"
#include "runtime/Exceptions.h"
#include "runtime/io/FileStream.h"

namespace Modules::Atrium::Storage {
namespace {

namespace fs = std::filesystem;

// The error code arrives by value, so building the message cannot disturb the errno being
// reported.
[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
    throw System::IOException(std::string(what) + " failed for '" + path + "': " + std::strerror(error));
}

[[noreturn]] void Fail(const char* what, const std::string& path, const std::error_code& error) {
    throw System::IOException(std::string(what) + " failed for '" + path + "': " + error.message());
}

[[noreturn]] void DestinationExists(const std::string& destination) {
    throw System::IOException("The file '" + destination + "' already exists.");
}

// The folder holding `path` ("." for a bare file name).
std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Makes the folder's entries (a rename, a new name) durable.
void SyncFolder(const std::string& folder) {
    int fd;
    // A signal can interrupt open with EINTR; that is no real failure, so the call is repeated.
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) Fail("open", folder, errno);
    // a file system that cannot sync folders (EINVAL) keeps its entries as it can
    const int result = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) Fail("fsync", folder, error);
}

// rename(2) without replacing: atomic where the file system offers it, else a new link to the
// file and then the old name removed (the file then has both names for a moment, never neither).
void RenameNoReplace(const std::string& source, const std::string& destination) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) return;
    const int error = errno;
    if (error == EEXIST) DestinationExists(destination);
    // EINVAL and ENOSYS mean that the no-replace flag or the call itself is unsupported, so only
    // these go on to the link fallback. Other errors are final: a move between two file systems
    // (EXDEV) throws instead of turning into a copy.
    if (error != EINVAL && error != ENOSYS) Fail("move", source, error);
    // link refuses an existing destination by itself, so the fallback keeps the no-replace rule
    // without a separate check that another process could outrun.
    if (::link(source.c_str(), destination.c_str()) != 0) {
        if (errno == EEXIST) DestinationExists(destination);
        Fail("move", source, errno);
    }
    // When this fails the exception leaves the file reachable under both names.
    if (::unlink(source.c_str()) != 0) Fail("move", source, errno);
}

}  // namespace

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    const std::shared_ptr<Hosting::IAppHost> host = Hosting::AppHost::Instance();
    if (!host)
        throw System::InvalidOperationException("Unable to find the root path of storage scope '" +
                                                Detail::EnumText(scope) + "': no application host is active.");
    return host->StorageService()->GetScopeLocation(scope);
}

bool CommonFileSystemStorage::FileExists(const std::string& path) {
    // The overload with an error code does not throw: a path that cannot be examined answers
    // false, as a missing file or a folder does.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::unique_ptr<System::IO::Stream> CommonFileSystemStorage::CreateFile(const std::string& path) {
    return std::make_unique<DurableFileStream>(path, System::IO::FileMode::Create, System::IO::FileAccess::ReadWrite);
}

std::unique_ptr<System::IO::Stream> CommonFileSystemStorage::OpenFile(const std::string& path) {
    return std::make_unique<System::IO::FileStream>(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
}

void CommonFileSystemStorage::DeleteFile(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a folder passes this check and unlink
    // removes only the link. A path that does not exist also passes, and ENOENT below makes
    // deleting it a quiet success.
    if (fs::is_directory(fs::symlink_status(path, error)))
        throw System::IOException("Access to the path '" + path + "' is denied: it is a folder.");
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path, errno);
}

void CommonFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    std::error_code error;
    // copy_options::none refuses an existing destination
    if (!fs::copy_file(source, destination, fs::copy_options::none, error)) {
        if (error == std::errc::file_exists) DestinationExists(destination);
        Fail("copy", source, error);
    }
}

void CommonFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    RenameNoReplace(source, destination);
    const std::string to = FolderOf(destination);
    const std::string from = FolderOf(source);
    // The destination folder goes first, so the new name is on disk before the removal of the old
    // one is forced out.
    SyncFolder(to);
    std::error_code error;
    // Moving "a.tmp" to "a.dat" gives "." for both folders, and one sync is enough. When the
    // comparison fails it answers false, so the source folder is synced anyway.
    if (!fs::equivalent(from, to, error)) SyncFolder(from);
}

bool CommonFileSystemStorage::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void CommonFileSystemStorage::CreateDirectory(const std::string& path) {
    std::error_code error;
    std::vector<std::string> made;  // the folders this call makes, deepest first
    // The missing folders must be collected before create_directories, after which they could not
    // be told from older ones. For "a/b/c" where only "a" exists, the list becomes "a/b/c", "a/b".
    for (fs::path folder = path; !folder.empty() && !fs::exists(folder, error); folder = folder.parent_path())
        made.push_back(folder.string());
    fs::create_directories(path, error);
    if (error) Fail("create folder", path, error);
    // Each new folder is an entry in its parent, so the parent is what gets synced: "a/b" and then
    // "a" in the example. When the whole path existed already, the list is empty and nothing is
    // synced.
    for (const std::string& folder : made) SyncFolder(FolderOf(folder));
}

void CommonFileSystemStorage::DeleteDirectory(const std::string& path) {
    std::error_code error;
    // A link to a folder is refused here just like a missing path, because the link is not
    // followed.
    if (!fs::is_directory(fs::symlink_status(path, error)))
        throw System::IOException("Could not find a part of the path '" + path + "'.");
    // The removal is not atomic: an error part of the way leaves the folder with some of its
    // contents already gone.
    fs::remove_all(path, error);
    if (error) Fail("delete folder", path, error);
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::CommonFileSystemStorage, "Modules.Atrium.Storage.CommonFileSystemStorage") {
    b.Constructor<>();
}
