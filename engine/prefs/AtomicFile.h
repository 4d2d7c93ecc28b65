#pragma once
// Whole-file reads and crash-safe whole-file writes for the small files the engine keeps in its
// data folder (preferences, scheduled notifications).

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at path with text: writes path + ".tmp" beside it, flushes it to disk and
// renames it over path, then syncs the folder, so a crash leaves the old file or the new one and
// never a torn one. Creates the parent folders. False with a readable error when the disk refuses;
// the previous file is then left as it was.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);

// Data files are small; anything larger is damage, not data.
constexpr std::size_t kMaxDataFileBytes = 64u << 20;

// The whole file, or nullopt with a readable error (missing, not a regular file, larger than
// kMaxDataFileBytes, unreadable).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

// Where WriteFileAtomically stages path; RemoveStaleTemp deletes one a crash left behind.
std::string TempPathFor(const std::string& path);
void RemoveStaleTemp(const std::string& path);

// Moves a file that could not be used out of the way, to path + ".bad-<yyyyMMddHHmmss>" (local
// time of now), adding "-<n>" when that name is taken. Files moved aside earlier are removed,
// oldest first, so that with this one at most keep remain. Returns the new path, or an empty
// string with a readable error.
std::string MoveFileAside(const std::string& path, std::chrono::system_clock::time_point now,
                          std::string* error = nullptr, int keep = 3);

// Keeps a copy of text that could not be used (a damaged record inside a readable store) under
// the name MoveFileAside would give path, with the same rotation. Returns the new path, or an
// empty string with a readable error.
std::string KeepTextAside(const std::string& path, std::string_view text, std::chrono::system_clock::time_point now,
                          std::string* error = nullptr, int keep = 3);

}  // namespace engine
