// The owner, mode, ACL and extended attributes a replaced file keeps.

#include "disk/posix_attributes.h"

#include <cerrno>
#include <cstddef>
#include <new>
#include <string_view>
#include <vector>

#include "disk/posix_disk_calls.h"

namespace {

constexpr std::string_view kAccessAcl = "system.posix_acl_access";
constexpr std::string_view kCapability = "security.capability";

// What a replaced file keeps of the old one's mode: its permission bits. Not
// the setuid, setgid and sticky bits: the new file is a regenerated source
// file, and a set-ID bit surviving a change of contents is how a program
// gains rights it should not have.
constexpr mode_t kKeptModeBits = 0777;

// The names of fd's extended attributes into names; false when they cannot
// be listed. A file system without extended attributes has none.
bool attributeNames(int fd, std::vector<std::string>& names) {
  PosixDiskCalls& calls = posixDiskCalls();
  std::vector<char> list;
  for (;;) {
    const ssize_t size = calls.flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : calls.flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got < 0) return false;
    list.resize(static_cast<std::size_t>(got));
    break;
  }
  for (std::size_t at = 0; at < list.size();) {
    const std::string name(list.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(name);
  }
  return true;
}

bool attributeValue(int fd, const std::string& name, std::string& value) {
  PosixDiskCalls& calls = posixDiskCalls();
  for (;;) {
    const ssize_t size = calls.fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got =
        size == 0 ? 0 : calls.fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return false;
    value.resize(static_cast<std::size_t>(got));
    return true;
  }
}

// Gives to the extended attributes of from, among them its access ACL, and
// takes away an access ACL that to inherited and from has not. A file
// capability is set now, so that one the process may not set refuses the
// file before anything is written, and again after the writing.
bool copyAttributes(int from, int to, AttributesAfterWriting& after) {
  PosixDiskCalls& calls = posixDiskCalls();
  std::vector<std::string> names;
  if (!attributeNames(from, names)) return false;
  bool hasAcl = false;
  for (const std::string& name : names) {
    std::string value;
    if (!attributeValue(from, name, value) ||
        calls.fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
      return false;
    hasAcl = hasAcl || name == kAccessAcl;
    if (name == kCapability) {
      after.hasCapability = true;
      after.capability = value;
    }
  }
  if (hasAcl) return true;
  return calls.fremovexattr(to, kAccessAcl.data()) == 0 || errno == ENODATA || errno == ENOTSUP;
}

}  // namespace

bool keepWhatTheOldFileHad(int from, const struct stat& fromStatus, int to,
                           AttributesAfterWriting& after) {
  PosixDiskCalls& calls = posixDiskCalls();
  // A user who may not give the file away may still keep its group, as a
  // member of it; where neither is allowed the new file is this user's.
  if (calls.fchown(to, fromStatus.st_uid, fromStatus.st_gid) != 0)
    calls.fchown(to, static_cast<uid_t>(-1), fromStatus.st_gid);
  try {
    return calls.fchmod(to, fromStatus.st_mode & kKeptModeBits) == 0 &&
           copyAttributes(from, to, after);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;  // thrown out of the staging file's constructor, the file would stay
  }
}

bool putBackAfterWriting(int to, const AttributesAfterWriting& after) {
  if (!after.hasCapability) return true;
  return posixDiskCalls().fsetxattr(to, kCapability.data(), after.capability.data(),
                                    after.capability.size(), 0) == 0;
}
