// The user's files on the desktop: the XDG folders, files read and written whole, Ostaril's marks.
#pragma once

#include "Outcome.h"

#include <optional>
#include <string>
#include <string_view>

// A folder of the XDG base directories: the variable's value when it is an absolute path, else
// `underHome` below $HOME ("XDG_DATA_HOME", ".local/share"). Nothing when neither can be known.
[[nodiscard]] std::optional<std::string> XdgFolder(const char* variable, const char* underHome);

// The sentence for a folder that cannot be known.
[[nodiscard]] std::string NoFolderMessage();

// Whether a file exists at a path (of any kind, a link too).
[[nodiscard]] bool PathExists(const std::string& path);

// Whether a folder is at a path (a link to one too).
[[nodiscard]] bool IsFolder(const std::string& path);

// Whether the file at `path` is a regular file (not a link) whose first kilobytes hold `mark`.
[[nodiscard]] bool IsFileMarked(const std::string& path, std::string_view mark);

// The file's contents, or nothing when it cannot be read (errno says why). A link is followed only
// where asked.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path, bool followLinks = false);

// The contents of a regular file a user named (a link to one is followed), at most `limit` bytes;
// anything else (a folder, a FIFO, a device, a larger file) is refused at once, with why in Spanish,
// `what` naming the file ("el archivo de cierres «…»").
[[nodiscard]] Result<std::string> ReadUserFile(const std::string& path, std::size_t limit, const std::string& what);

// Standard input, read whole, at most `limit` bytes.
[[nodiscard]] Result<std::string> ReadStandardInput(std::size_t limit, const std::string& what);

// Makes a folder and the folders above it.
Outcome MakeFolders(const std::string& path);

// Writes a file so that a reader sees the old one or the new one, never a part: under a temporary
// name beside it, then renamed over it.
Outcome WriteFileWhole(const std::string& path, std::string_view data);

// Writes what a user asked for to the path they named (`-o`). A new name or a regular file is
// written whole, as above; a link to a regular file writes the file it names, not over the link.
// A FIFO or a character device (and every name under /dev and /proc, such as /dev/stdout) is
// written to as a stream, never replaced; a terminal, a block device, a folder or a link to
// nothing is refused. `what` names the contents for a terminal's refusal ("el calendario").
Outcome WriteNamedOutput(const std::string& path, std::string_view data, const std::string& what);

// Makes the folder a file goes in, then writes the file whole.
Outcome WriteFileInFolders(const std::string& path, std::string_view data);

// Removes a file; done also when there was none.
Outcome RemoveFile(const std::string& path);
