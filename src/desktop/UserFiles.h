// The user's files on the desktop: the XDG folders, files written whole, and what is Ostaril's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a change on the desktop did: done, with what to tell the user, or not done, with a Spanish
// sentence that says why (and nothing was left half-done).
struct Outcome {
    bool ok = true;
    std::string message;
};

// A text as messages show it (an argument, a path): in «», with control characters and bytes that
// are not UTF-8 written as \n, \t or \xHH, so that it never drives the terminal.
std::string Quoted(std::string_view text);

// The same without the «»: a file's name at the head of a message ("cierres.txt:3: ...").
std::string Escaped(std::string_view text);

// Whether a text is well-formed UTF-8 without C1 controls.
bool IsPrintableUtf8(std::string_view text);

// A folder of the XDG base directories: the variable's value when it is an absolute path, else
// `underHome` below $HOME ("XDG_DATA_HOME", ".local/share"). Nothing when neither can be known.
std::optional<std::string> XdgFolder(const char* variable, const char* underHome);

// The sentence for a folder that cannot be known.
std::string NoFolderMessage();

// Whether a file exists at a path (of any kind, a link too).
bool PathExists(const std::string& path);

// Whether the file at `path` is a regular file (not a link) whose first kilobytes hold `mark`.
bool IsFileMarked(const std::string& path, std::string_view mark);

// The file's contents, or nothing when it cannot be read (errno says why). A link is followed only
// where asked.
std::optional<std::string> ReadWholeFile(const std::string& path, bool followLinks = false);

// Makes a folder and the folders above it; an empty text when done, else why not.
std::string MakeFolders(const std::string& path);

// Writes a file so that a reader sees the old one or the new one, never a part: under a temporary
// name beside it, then renamed over it. Returns an empty text when done, else why not.
std::string WriteFileWhole(const std::string& path, std::string_view data);

// Removes a file; an empty text when done or when there was none, else why not.
std::string RemoveFile(const std::string& path);

// A path as a file: URI, with the bytes that a URI cannot hold percent-encoded.
std::string FileUri(const std::string& path);

// A function of one of the programs' modules (festivos_sheet.so, festivos_ics.so,
// festivos_notify.so): beside the program in a build, in its library folder once installed, else
// in the build's folder for them. Nothing when it cannot be loaded.
void* LoadModuleFunction(const char* module, const char* function);
