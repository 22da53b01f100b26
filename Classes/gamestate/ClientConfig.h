#ifndef CLASSES_GAMESTATE_CLIENTCONFIG_H
#define CLASSES_GAMESTATE_CLIENTCONFIG_H

#include <string>

// The client configuration file, found through the file search path so that a downloaded copy
// wins over the shipped one.
extern const char* const kClientConfigFile;

// Makes the game read the client configuration from this file (an absolute path) in place of
// the one the search path finds, downloaded or shipped: a run against other servers. An empty
// path goes back to the search path.
void setClientConfigFile(const std::string& path);

// The value of a key of the client configuration file, at most 255 characters; empty when the
// file or the key is missing or the file is too large to read.
std::string readClientConfig(const char* section, const char* key);

// Why a key of the client configuration file has no value to use, naming the file: the file is
// missing, too large to read, has no such section or key, or the value is empty (a NUL byte that
// cut the file short is named too). Empty when the key has a value.
std::string clientConfigFault(const char* section, const char* key);

// Whether the client configuration file can be found.
bool clientConfigExists();

#endif
