// Fuzz targets of the files that keep colours and preferences: whole
// palette files (the current form and the older ones), template lists,
// first-generation symbol files, the configuration file "tavel.cnf" and
// binary values of the settings file.
#include "fuzz/targets/fuzz_support.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "document/template_list.h"
#include "foundation/config_file.h"
#include "foundation/settings_file.h"
#include "fuzz/targets/support_files.h"
#include "palette/palette_colour.h"
#include "palette/palette_files.h"
#include "palette/symbol_set.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/modal_hook.h"
#include "shell/program_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

void PutShort(FuzzBytes& bytes, int value)
{
    bytes.push_back((uint8_t)(value & 0xFF));
    bytes.push_back((uint8_t)((value >> 8) & 0xFF));
}

void PutText(FuzzBytes& bytes, const char* text)
{
    PutShort(bytes, (int)std::strlen(text));
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

// The file as the program loads a palette into the active design (the
// Palette menu's Load); its colours saved again are held to what it holds.
void RunPaletteFile(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    CTavelDoc document;
    document.AllocateGrid(8, 8);
    CActiveDocumentScope active(&document);
    std::string path = WriteFuzzFile(data, size);
    LoadPaletteFile(path.c_str(), FALSE);
    FuzzBytes saved = WrittenBytes([&](CStream* s) { document.SaveColours(s); });
    FuzzCheck(saved.size() <= 1024 * size + (1u << 20), "a palette file's colours save no more than they hold");
}

void SeedPaletteFile(std::vector<FuzzBytes>* out)
{
    CTavelDoc document;
    document.AllocateGrid(8, 8);
    CActiveDocumentScope active(&document);
    CPaletteColour colour;
    colour.SetChartRgb(CString(), RGB(200, 30, 40));
    document.SetColour(document.GetChartName(), 1, colour);
    // As the program saves it (compressed), and the same colours plain.
    std::string path = WriteFuzzFile(nullptr, 0);
    SavePaletteFile(path.c_str());
    out->push_back(ReadFuzzFile());
    out->push_back(WrittenBytes([&](CStream* s) {
        WriteShort(s, (short)PALETTE_FILE_FORMAT);
        document.SaveColours(s);
    }));
    // The older forms, read only: two colours, each RGB, a symbol and its
    // texts; 5234 has a fixed count and a block of 128 bytes first.
    for (int format : {5234, 5235, 5236}) {
        FuzzBytes bytes;
        PutShort(bytes, format);
        PutShort(bytes, 2);
        PutShort(bytes, 0);
        if (format == 5234)
            bytes.resize(bytes.size() + 128, 0);
        for (int i = 0; i < 2; ++i) {
            for (int value : {40 * i, 100, 250, i + 3})
                PutShort(bytes, value);
            PutText(bytes, "403");
            PutText(bytes, "310");
            PutText(bytes, "Black");
            if (format == 5236)
                PutText(bytes, "2400");
        }
        if (format != 5234)
            for (int i = 0; i < 12; ++i)
                PutShort(bytes, 20 * i);
        out->push_back(bytes);
    }
}

// A template list file of the user's kind, written back as the program
// writes it.
void RunTemplateList(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CTemplateList list;
    list.ReadFile(input.stream(), 1);
    FuzzCheck(list.GetCount() <= TEMPLATE_LIST_SLOTS, "a template list keeps to its slots");
    FuzzBytes saved = WrittenBytes([&](CStream* s) { list.WriteFile(s, 1); });
    FuzzCheck(saved.size() <= 256 * size + 4096, "a template list saves no more than it holds");
}

CDesignTemplate* SampleTemplate(const char* description)
{
    auto* t = new CDesignTemplate;
    t->SetCategory("Cards");
    t->SetDescription(description);
    t->SetApertureName("Oval");
    t->SetWidth(4.0);
    t->SetHeight(6.0);
    t->AddApertureLine(CDoublePoint(1, 1), CDoublePoint(20, 1), 14, 14);
    t->AddApertureLine(CDoublePoint(20, 1), CDoublePoint(10, 30), 14, 14);
    t->SetKind(1);
    return t;
}

void SeedTemplateList(std::vector<FuzzBytes>* out)
{
    CTemplateList list;
    list.Add(SampleTemplate("Birthday"));
    list.Add(SampleTemplate("Wedding"));
    out->push_back(WrittenBytes([&](CStream* s) { list.WriteFile(s, 1); }));
    // The older form: a count and the templates without chunks.
    out->push_back(WrittenBytes([&](CStream* s) {
        WriteShort(s, (short)TEMPLATE_FILE_OLD_VERSION);
        WriteShort(s, (short)list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetAt(i)->Save(s);
    }));
}

// A symbol file of the first generation: its magic word, then the input
// (a count and records of 766 bytes). The program converts it and writes
// the set back in the current form.
constexpr uint8_t kFirstGenerationMagic[2] = {0xC8, 0x43};

void RunFirstSymbols(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    FuzzBytes file(kFirstGenerationMagic, kFirstGenerationMagic + 2);
    file.insert(file.end(), data, data + size);
    std::string path = WriteFuzzFile(file.data(), file.size());
    CSymbolSet symbols{CString(path.c_str())};
    FuzzCheck(symbols.GetCrossStitchCount() <= (int)(size / CStitchSymbol::kFirstGenerationRecord) + 1,
              "a first-generation file gives no more symbols than it holds");
}

void SeedFirstSymbols(std::vector<FuzzBytes>* out)
{
    FuzzBytes bytes;
    PutShort(bytes, 3);
    for (int i = 0; i < 3; ++i) {
        FuzzBytes record(CStitchSymbol::kFirstGenerationRecord, 0);
        for (size_t k = 0; k < record.size(); k += 3 + i)
            record[k] = (uint8_t)(0x5A ^ k);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    out->push_back(bytes);
}

// The configuration file as the main frame reads it at start, then written
// whole as a dialog writes it. The store is put back afterwards, so that
// the targets after this one see the program's defaults.
std::string ConfigFilePath()
{
    CString path;
    GetProgramFilePath(&path, "tavel.cnf");
    return std::string(path);
}

void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size)
{
    int handle = crt_open(path.c_str(), CRT_O_CREAT | CRT_O_TRUNC | CRT_O_WRONLY | CRT_O_BINARY);
    if (handle < 0)
        return;
    if (size > 0)
        crt_write(handle, data, (unsigned)size);
    crt_close(handle);
}

void RunConfigFile(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    const std::string path = ConfigFilePath();
    WriteWholeFile(path, data, size);
    ResetConfigStore();
    LoadConfigFile();
    FuzzCheck(std::strlen(GetWorkDir()) <= (size_t)kConfigTextMax, "a configuration text keeps to its store");
    SaveConfigFile();
    ResetConfigStore();
    DeleteFile(path.c_str());
}

void SeedConfigFile(std::vector<FuzzBytes>* out)
{
    ResetConfigStore();
    SetPrintBorderLeft(0.5);
    SetUndoMemory(2048);
    SetWorkDir("C:\\designs");
    SaveConfigFile();
    const std::string path = ConfigFilePath();
    int handle = crt_open(path.c_str(), CRT_O_RDONLY | CRT_O_BINARY);
    FuzzBytes bytes;
    if (handle >= 0) {
        uint8_t block[4096];
        int read;
        while ((read = crt_read(handle, block, sizeof block)) > 0)
            bytes.insert(bytes.end(), block, block + read);
        crt_close(handle);
    }
    DeleteFile(path.c_str());
    ResetConfigStore();
    out->push_back(bytes);
}

// The settings file holding a binary value (hexadecimal lines), read as
// the program reads such values.
std::string SettingsFilePath()
{
    // The profile service makes the folder on its first write; a reader
    // alone finds it missing in a fresh fuzzing process.
    std::error_code ignored;
    std::filesystem::create_directories(GetConfigFolder(), ignored);
    return GetConfigFolder() + "/" + std::string(GetSettingsFileName());
}

void RunSettingsBinary(const uint8_t* data, size_t size)
{
    const std::string path = SettingsFilePath();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    GetSettingsCache().Clear();
    if (CStream* value = GetSettingBinary("Program Settings", "Data")) {
        // Two digits to a byte.
        FuzzCheck(GetStreamLength(value) <= (int)size / 2 + 1, "a binary value holds no more than its digits");
        CloseStream(value);
    }
    GetSettingsCache().Clear();
    std::remove(path.c_str());
}

void SeedSettingsBinary(std::vector<FuzzBytes>* out)
{
    const std::string path = SettingsFilePath();
    std::remove(path.c_str());
    GetSettingsCache().Clear();
    CStream* value = OpenStream(nullptr, 65, FALSE);
    for (int i = 0; i < 100; ++i)
        WriteByte(value, (BYTE)(i * 7));
    WriteSettingBinary("Program Settings", "Data", value);
    CloseStream(value);
    FlushSettings();
    std::ifstream in(path, std::ios::binary);
    out->push_back(FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    GetSettingsCache().Clear();
    std::remove(path.c_str());
}

} // namespace

void AddSettingsFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"palette_file", RunPaletteFile, SeedPaletteFile});
    targets->push_back({"template_list", RunTemplateList, SeedTemplateList});
    targets->push_back({"first_symbols", RunFirstSymbols, SeedFirstSymbols});
    targets->push_back({"config_file", RunConfigFile, SeedConfigFile});
    targets->push_back({"settings_binary", RunSettingsBinary, SeedSettingsBinary});
}
