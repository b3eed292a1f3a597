#pragma once
// The staging file's name, ".FFT60.cpp.4242.k3Zq9w" beside FFT60.cpp: hidden,
// named after its target and after the process that writes it, so that a
// later run can tell the staging file of a run that was killed from one
// being written.

#include <sys/types.h>

#include <random>
#include <string>
#include <string_view>

/// A fresh staging name for target (a name in a directory), written by process.
std::string stagingName(const std::string& target, pid_t process, std::random_device& random);

/// Whether name is a staging name, and the process it names.
bool isStagingName(std::string_view name, pid_t& process);

/// Removes from directory (a held descriptor) each staging file of a run that
/// was killed: a regular file of a staging name, this user's, of one link,
/// whose process is gone and that no process holds locked. Best effort:
/// nothing else is touched, and whatever cannot be looked at stays.
void removeKilledRunsStagingFiles(int directory);
