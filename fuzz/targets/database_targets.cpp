// Fuzz targets of the design database's files: the file database
// "filedb.dat" and the preview cache index "filehdr.dat" with its data file.
#include "fuzz/targets/fuzz_support.h"

#include "database/file_database.h"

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

} // namespace

void AddDatabaseFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"file_database", RunFileDatabase, SeedFileDatabase});
}
