// The expansion of a compressed file held to what its kind of content can
// need, whatever its first bytes say: a list of tagged chunks, or a design
// image (a 16-bit version word, then that list for the chunked form, or an
// older design's grid and records). A file made to expand far beyond any
// content of its kind is stopped where that shows, not at the most bytes
// any file of its kind may hold.
#pragma once

#include "foundation/compression.h"

struct CStream;
struct WIN32_FILE_ATTRIBUTE_DATA;

// What a compressed file expands to, as far as its bound needs to know.
enum class ExpandedForm {
    // Anything: bounded by the file's size and its kind's largest only.
    Plain,
    // One list of tagged chunks (4-byte tag, 4-byte length, body) closed
    // by the end marker -1: libraries and their entries.
    ChunkList,
    // A design file: the chunked form (kChunkedDesignVersion, then a chunk
    // list), an older design (version words 1 to kNewestOlderDesignVersion,
    // its grid's size, grid and records), or a word no reader reads past.
    DesignImage,
};

constexpr short kChunkedDesignVersion = 10;
constexpr short kNewestOlderDesignVersion = 9;

// The program's compressor never packs better than about 81 to 1 (its
// dictionary starts again whenever its strings fill 16 KB, compression.h),
// whatever the data. Taken with room to spare: what is left of a file
// expands to at most this many times its bytes, plus kUnpackedSlack for
// what the expander has read ahead or holds back.
constexpr long long kPackedBestRatio = 96;
constexpr long long kUnpackedSlack = 4LL << 20;

// No image of the form holds more chunks in its top-level list than this;
// a design writes some thirty.
constexpr int kMostTopLevelChunks = 4096;

// The bytes passed on after a list's end marker.
constexpr int kBytesPassedAfterEnd = 4;

// The most bytes an older design's records after its grid can take: its
// largest backdrop (at most 34,817 tiles of 32 x 32 pixels at 3 bytes,
// each packed to at most twice that by the run coder: 214 MB) with room
// for the lines, texts and settings beside it.
constexpr long long kMostOlderDesignRecords = 256LL << 20;

// The most bytes an older design of this version word and grid size can
// hold: its grid as its writer packs it at worst (each byte its own run),
// and kMostOlderDesignRecords; 0 for a size no design has (the reader
// refuses it).
long long MostOlderDesignBytes(int version, int width, int height);

// Passes the expanded bytes on to another sink and stops the expansion
//  - a word after the list's end marker: a reader needs no more to tell
//    that something follows the end, which no file the program writes has;
//  - at a chunk (its tag and length passed on) whose length is negative,
//    or more than the rest of the packed file can expand to: the chunk
//    cannot be whole, so the reader stops there in any case;
//  - after kMostTopLevelChunks chunks;
//  - of a design image whose version word no reader knows, after that
//    word; of an older design, after its header when its grid's size is
//    none a design has, and after MostOlderDesignBytes in any case.
// Over a sink that skips, runs inside chunk bodies and an older design's
// grid and records are skipped as that sink asks.
class CChunkImageBound : public CSkippingSink {
public:
    // packed is the compressed file being expanded, read from its position
    // to its length.
    CChunkImageBound(CExpandSink* inner, ExpandedForm form, CStream* packed);
    BOOL Take(const BYTE* data, int count) override;
    long long Skippable() override;
    void Skip(long long count) override;
    void Restart() override;
    // Whether the expansion was stopped before the end of the image's
    // data for one of the reasons above (the end marker, and a version
    // word or grid size that no reader reads past, aside).
    bool Refused() const { return m_refused; }

private:
    enum class Step { Version, OlderHeader, Tag, Length, Body, OlderRest, AfterEnd, Whole, Done };
    // Back to the first byte of the image.
    void StartAgain();
    // How many bytes the field of the current step has.
    int FieldLength() const;
    // A field (version word, tag or length) is complete; alreadyExpanded
    // bytes after it have come already.
    void TakeField(int alreadyExpanded);
    // The most bytes the rest of the packed file can still expand to.
    long long MostStillToCome() const;
    // Bytes passed over as a body or an older design's rest.
    void PassOver(long long count);

    CExpandSink* m_inner;
    CSkippingSink* m_skipping;
    ExpandedForm m_form;
    CStream* m_packed;
    Step m_step = Step::Version;
    BYTE m_field[8] = {};
    int m_fieldLength = 0;
    short m_version = 0;
    long long m_bodyLeft = 0;
    int m_chunks = 0;
    bool m_refused = false;
};

// OpenWholeFileWithin (foundation/streams.h) for a file whose content has
// the given form: a compressed one expands no further than that form can
// need.
CStream* OpenWholeFileOfForm(const char* path, long long maxBytes, ExpandedForm form, BOOL* tooLarge = nullptr);
// ReadFileContentWithin (foundation/streams.h) for a file whose content has
// the given form, held as above.
BOOL ReadFileContentOfForm(const char* path, long long maxBytes, CExpandSink* sink, WIN32_FILE_ATTRIBUTE_DATA* opened,
                           BOOL* timesRead, ExpandedForm form);
