// Fuzz targets of the design database's files: the file database
// "filedb.dat", the preview cache index "filehdr.dat" with its data file,
// the to-do list "tavel.tdo", the backup index "Archive.dat", and the
// facts a folder scan reads of a design file.
#include "fuzz/targets/fuzz_support.h"

#include "database/backup_archive.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "database/design_facts.h"
#include "database/file_database.h"
#include "database/todo_list.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "fuzz/targets/support_files.h"
#include "platform/base/files.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "shell/program_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

void RunFileDatabase(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CFileDatabase database;
    database.Read(input.stream());
    // Each record takes at least its 4-byte end marker in the file.
    FuzzCheck((size_t)database.GetCount() <= size / 4, "no more records than bytes to hold them");
    FuzzBytes saved = WrittenBytes([&](CStream* s) { database.Write(s); });
    // A record saves its fields and a default record's times: bounded per
    // record, the texts no longer than they were read.
    FuzzCheck(saved.size() <= 2 * size + 100 * (size_t)database.GetCount() + 16, "a database saves what it read");
}

void SeedFileDatabase(std::vector<FuzzBytes>* out)
{
    CFileDatabase database;
    out->push_back(WrittenBytes([&](CStream* s) { database.Write(s); }));
    const COleDateTime when(2005, 3, 15, 10, 20, 30);
    database.AddOrUpdate(CFileDbRecord("C:\\Designs\\Rose.wxs", "Rose", when, when, when, "Red roses", 1, "Ann",
                                       "(c) Ann", "Notes", 4096, "one", "two", "three", "four"));
    database.AddOrUpdate(CFileDbRecord("C:\\Designs\\Tulip.wxs", "", when, when, when, "", 0, "", "", "", 0, "", "",
                                       "", ""));
    out->push_back(WrittenBytes([&](CStream* s) { database.Write(s); }));
}

// The input is a 4-byte length, that many bytes of index, and the data
// file's bytes after them: every item's preview is read from the data file
// as the index places it.
void RunPreviewCache(const uint8_t* data, size_t size)
{
    ScopedModalHook answer([](const ModalRequest& request) { return std::optional<INT_PTR>(ModalCancelResult(request)); });
    uint32_t indexSize = 0;
    if (size >= 4)
        std::memcpy(&indexSize, data, 4);
    const size_t index = std::min<size_t>(indexSize, size >= 4 ? size - 4 : 0);
    const std::string dataPath = WriteFuzzFile(data + 4 + index, size >= 4 ? size - 4 - index : 0);
    CopyFile(dataPath.c_str(), CThumbnailList::GetDataPath(), FALSE);
    {
        FuzzInput input(size >= 4 ? data + 4 : data, index);
        CThumbnailList list;
        list.ReadIndex(input.stream());
        FuzzCheck((size_t)list.GetCount() <= index / 4, "no more items than bytes to hold them");
        for (int i = 0; i < list.GetCount(); ++i) {
            CThumbnailItem* item = list.GetItem(i);
            list.LoadCachedPreview(item);
            FuzzCheck(item->GetPreview() == nullptr || item->GetCacheLength() > 0, "a preview only from an entry");
        }
        // Cutting every entry out keeps the data file within its size.
        while (list.GetCount() > 0)
            list.RemoveAt(0, FALSE);
    }
    SetResetFileBrowser(0);
    DeleteFile(CThumbnailList::GetDataPath());
}

void SeedPreviewCache(std::vector<FuzzBytes>* out)
{
    DeleteFile(CThumbnailList::GetDataPath());
    {
        CThumbnailList list;
        CThumbnailItem* palette = list.NewItem();
        palette->SetPath("C:\\Designs\\page.wxt");
        std::vector<BYTE> pixels(PREVIEW_TRUE_COLOUR_BYTES, BROWSER_GREY_INDEX);
        pixels[100] = 3;
        palette->SetPreview(pixels.data(), FALSE);
        palette->SetCaption("Width 210mm, Height 297mm");
        list.StoreCachedPreview(palette);
        CThumbnailItem* colour = list.NewItem();
        colour->SetPath("C:\\Designs\\rose.wxs");
        colour->SetPreview(pixels.data(), TRUE);
        colour->SetCaption("Width 100, Height 70");
        list.StoreCachedPreview(colour);
        FuzzBytes index = WrittenBytes([&](CStream* s) {
            {
                CChunkWriter chunk(s, PREVIEW_INDEX_TAG);
                WriteInt(s, list.GetCount());
                for (int i = 0; i < list.GetCount(); ++i)
                    list.GetItem(i)->WriteIndexRecord(s);
            }
            WriteEndOfChunks(s);
        });
        FuzzBytes input(4);
        const uint32_t length = (uint32_t)index.size();
        std::memcpy(input.data(), &length, 4);
        input.insert(input.end(), index.begin(), index.end());
        CStream* file = OpenStream(CThumbnailList::GetDataPath(), 0x23, FALSE);
        if (file) {
            FuzzBytes bytes((size_t)GetStreamLength(file));
            ReadBytes(file, bytes.data(), (int)bytes.size());
            CloseStream(file);
            input.insert(input.end(), bytes.begin(), bytes.end());
        }
        out->push_back(input);
    }
    DeleteFile(CThumbnailList::GetDataPath());
}

void RunToDoList(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CToDoList list;
    list.Read(input.stream());
    // Each entry takes at least its 4-byte end marker in the file.
    FuzzCheck((size_t)list.GetCount() <= size / 4, "no more entries than bytes to hold them");
    FuzzBytes saved = WrittenBytes([&](CStream* s) { list.Write(s); });
    FuzzCheck(saved.size() <= 2 * size + 32 * (size_t)list.GetCount() + 16, "a list saves what it read");
}

void SeedToDoList(std::vector<FuzzBytes>* out)
{
    CToDoList list;
    while (list.GetCount() > 0)
        list.RemoveAt(0);
    out->push_back(WrittenBytes([&](CStream* s) { list.Write(s); }));
    CToDoItem tied;
    tied.SetDesignPath("C:\\Designs\\Rose.wxs");
    tied.SetReminder("Finish the border\r\nand the key");
    tied.SetViewPosition({8, 8, 12, 40});
    tied.SetHasViewPosition(TRUE);
    CToDoItem done;
    done.SetReminder("Buy thread");
    done.SetCompleted(TRUE);
    list.Add(tied);
    list.Add(done);
    out->push_back(WrittenBytes([&](CStream* s) { list.Write(s); }));
}

void RunBackupArchive(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBackupArchive archive;
    archive.Read(input.stream());
    FuzzCheck((size_t)archive.GetEntryCount() <= size / 4, "no more entries than bytes to hold them");
    FuzzCheck((size_t)archive.GetFolderCount() <= size / 2, "no more folders than bytes to hold them");
    // A restore writes only below the program folder and the folders the
    // user chose in Backup Files (none in this process), whatever folders
    // the index lists, and never by a path that climbs with "..".
    // Places are compared as the restore compares them: where each lies on
    // disk, links followed (the text of a path may differ in capitals, in
    // doubled separators or in a link on the way and still name a place
    // below the folder).
    CString programFolder;
    GetProgramFilePath(&programFolder, "");
    auto placeOf = [](const std::string& windowsPath) {
        const std::string native = ResolveWindowsPath(windowsPath.c_str());
        std::error_code error;
        const std::filesystem::path real = std::filesystem::weakly_canonical(native, error);
        return native.empty() || error ? std::string() : real.string();
    };
    std::string programPlace = placeOf(programFolder.GetString());
    if (!programPlace.empty() && programPlace.back() != '/')
        programPlace += '/';
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        CString path = archive.GetEntry(i).GetSourcePath();
        if (!archive.IsBelowBackedUpFolder(path))
            continue;
        const std::string text = path.GetString();
        const size_t slash = text.find_last_of("\\/");
        const std::string place =
            slash == std::string::npos ? std::string() : placeOf(text.substr(0, slash)) + "/" + text.substr(slash + 1);
        FuzzCheck(!programPlace.empty() && place.compare(0, programPlace.size(), programPlace) == 0,
                  "a restore writes below the program folder");
        path.Replace('/', '\\');
        FuzzCheck(path.Find("\\..\\") < 0 && path.Right(3) != "\\..", "a restore never climbs out of its folders");
    }
    for (int key = -3; key <= 3; ++key)
        archive.SortEntries(key);
    FuzzBytes saved = WrittenBytes([&](CStream* s) { archive.Write(s); });
    FuzzCheck(saved.size() <= 2 * size + 40 * (size_t)archive.GetEntryCount() + 64, "an archive saves what it read");
}

void SeedBackupArchive(std::vector<FuzzBytes>* out)
{
    CBackupArchive archive;
    archive.ResetArchive();
    while (archive.GetFolderCount() > 0)
        archive.RemoveFolder(0);
    out->push_back(WrittenBytes([&](CStream* s) { archive.Write(s); }));
    // One real copy of the scratch file into the temporary folder.
    const uint8_t design[] = "design bytes";
    const std::string source = WriteFuzzFile(design, sizeof design);
    char temporary[MAX_PATH] = "";
    GetTempPath(sizeof temporary, temporary);
    archive.AddFolder("C:\\Designs");
    if (archive.SetDestination(temporary) && archive.BackupFile(source.c_str(), "Tavelle Design")) {
        out->push_back(WrittenBytes([&](CStream* s) { archive.Write(s); }));
        DeleteFile(archive.GetEntry(0).GetArchivePath());
    }
    archive.DiscardChanges();
}

// The scan's reading of a design file agrees with opening it whole: the
// same files read, with the same information.
void RunDesignFacts(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    const std::string path = WriteFuzzDesignFile(data, size);
    CDesignInfo facts;
    const BOOL read = ReadDesignFileFacts(path.c_str(), &facts);
    CTavelDoc* previous = GetActiveDocument();
    const BOOL opened = OpenDesignFile(path.c_str(), OPEN_HIDDEN);
    CTavelDoc* loaded = GetActiveDocument();
    bool same = (read != FALSE) == (opened != FALSE);
    if (loaded && loaded != previous) {
        if (opened && read) {
            CDesignInfo& whole = loaded->GetDesignInfo();
            same = same && facts.GetTitle() == whole.GetTitle() && facts.GetNotes() == whole.GetNotes() &&
                   facts.GetActive() == whole.GetActive() && facts.GetUserField4() == whole.GetUserField4();
        }
        SetActiveDocument(previous, TRUE);
        delete loaded;
    }
    FuzzCheck(same, "the facts read are those of the whole design");
}

void SeedDesignFacts(std::vector<FuzzBytes>* out)
{
    CTavelDoc document;
    CActiveDocumentScope active(&document);
    document.AllocateGrid(12, 10);
    document.SetCellAt(2, 2, CCell(1));
    document.GetDesignInfo().SetTitle("Roses");
    document.GetDesignInfo().SetNotes("Two\r\nlines");
    document.GetDesignInfo().SetUserField4("four");
    out->push_back(WrittenBytes([&](CStream* s) { document.WriteDesign(s); }));
    const std::string path = WriteFuzzFile(nullptr, 0);
    if (WriteDocumentFile(&document, path.c_str()))
        out->push_back(ReadFuzzFile());
}

} // namespace

void AddDatabaseFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"file_database", RunFileDatabase, SeedFileDatabase});
    targets->push_back({"preview_cache", RunPreviewCache, SeedPreviewCache});
    targets->push_back({"todo_list", RunToDoList, SeedToDoList});
    targets->push_back({"backup_archive", RunBackupArchive, SeedBackupArchive});
    targets->push_back({"design_facts", RunDesignFacts, SeedDesignFacts});
}
