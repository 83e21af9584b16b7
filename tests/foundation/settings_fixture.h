// A fixture for the settings tests: every test starts without a settings
// file, with an empty cache and with the configuration store at its
// initial values.
#pragma once

#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/view_settings.h"
#include "document/active_document.h"
#include "platform/base/profile.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        SetActiveDocument(nullptr);
        ResetConfigStore();
        GetSettingsCache().Clear();
        ResetReadOnceSettings();
        ResetToolbarItemTable();
        std::error_code ignored;
        std::filesystem::remove(IniPath(), ignored);
        std::filesystem::remove(TestProgramFolder() + "/tavel.cnf", ignored);
    }

    static std::string IniPath(const char* name = "tavel.ini")
    {
        return TestConfigFolder() + "/" + name;
    }

    static std::string ReadWholeFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteWholeFile(const std::string& path, const std::string& text)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Changes the file behind the cache's back.
    static void WriteDirect(const char* section, const char* key, const char* value)
    {
        WritePrivateProfileString(section, key, value, "tavel.ini");
    }
};
