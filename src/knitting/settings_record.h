// A record kept in the settings file as the hexadecimal text of its chunk
// list (the default profile and the default style).
#pragma once

#include "foundation/settings_file.h"
#include "foundation/streams.h"

// Reads the stored list into the record; an absent key changes nothing.
template <class Record>
void LoadRecordFromSettings(Record& record, const char* section)
{
    if (CStream* stream = GetSettingBinary(section, "Default")) {
        record.Read(stream);
        CloseStream(stream);
    }
}

// Nothing is stored when no memory stream can be made.
template <class Record>
void SaveRecordToSettings(const Record& record, const char* section)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    if (!stream)
        return;
    record.Write(stream);
    WriteSettingBinary(section, "Default", stream);
    CloseStream(stream);
}
