// One line per setting: each macro defines the named getter and setter of
// one key with its section, type and default. Used only by the .cpp files
// of the setting accessors; the headers declare every function by name.
#pragma once

#include "foundation/settings_file.h"

#define TAVEL_INT_GETTER(section, name, key, defaultValue) \
    int Get##name() { return GetSettingInt(section, key, defaultValue); }
#define TAVEL_INT_SETTER(section, name, key) \
    void Set##name(int value) { WriteSettingInt(section, key, value); }
#define TAVEL_INT_SETTING(section, name, key, defaultValue) \
    TAVEL_INT_GETTER(section, name, key, defaultValue)      \
    TAVEL_INT_SETTER(section, name, key)

#define TAVEL_DOUBLE_SETTING(section, name, key, defaultValue)                       \
    double Get##name() { return GetSettingDouble(section, key, defaultValue); } \
    void Set##name(double value) { WriteSettingDouble(section, key, value); }

#define TAVEL_STRING_GETTER(section, name, key, defaultText) \
    CString Get##name() { return GetSettingString(section, key, defaultText); }
#define TAVEL_STRING_SETTER(section, name, key) \
    void Set##name(const char* value) { WriteSettingString(section, key, value); }
#define TAVEL_STRING_SETTING(section, name, key, defaultText) \
    TAVEL_STRING_GETTER(section, name, key, defaultText)      \
    TAVEL_STRING_SETTER(section, name, key)

#define TAVEL_LINES_SETTING(section, name, key, defaultText)                           \
    CString Get##name() { return GetSettingLines(section, key, defaultText); } \
    void Set##name(const char* value) { WriteSettingLines(section, key, value); }

// Read once: the value is kept in a variable of its own that starts
// unknown (-1); the file is read only while it is unknown. Most read-once
// keys count any value below 0 as unknown, a few only -1 itself.
#define TAVEL_READ_ONCE_GETTER_IF(unknown, section, name, key, defaultValue) \
    int Get##name()                                                          \
    {                                                                        \
        if (unknown(g_readOnce.name))                                        \
            g_readOnce.name = GetSettingInt(section, key, defaultValue);     \
        return g_readOnce.name;                                              \
    }
#define TAVEL_READ_ONCE_SETTER(section, name, key) \
    void Set##name(int value)                      \
    {                                              \
        WriteSettingInt(section, key, value);      \
        g_readOnce.name = value;                   \
    }
#define TAVEL_BELOW_ZERO(value) ((value) < 0)
#define TAVEL_MINUS_ONE(value) ((value) == -1)
#define TAVEL_READ_ONCE_INT_GETTER(section, name, key, defaultValue) \
    TAVEL_READ_ONCE_GETTER_IF(TAVEL_BELOW_ZERO, section, name, key, defaultValue)
#define TAVEL_READ_ONCE_INT_SETTING(section, name, key, defaultValue) \
    TAVEL_READ_ONCE_INT_GETTER(section, name, key, defaultValue)      \
    TAVEL_READ_ONCE_SETTER(section, name, key)
