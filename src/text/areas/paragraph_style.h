// CParagraphStyle: spacing, indents, alignment and tab stops of a
// paragraph. Saved as chunk 3174 (64 bytes).
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CWnd;

constexpr int PARAGRAPH_STYLE_TAG = 3174;

enum { LINE_SINGLE = 0, LINE_ONE_AND_HALF, LINE_DOUBLE, LINE_AT_LEAST, LINE_EXACTLY, LINE_MULTIPLE };
enum { INDENT_NONE = 0, INDENT_FIRST_LINE, INDENT_HANGING };
enum { ALIGN_LEFT = 0, ALIGN_CENTRED, ALIGN_RIGHT, ALIGN_JUSTIFIED };

class CParagraphStyle {
public:
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);
    // The Paragraph Style dialog on this style; TRUE on OK.
    BOOL EditDialog(CWnd* parent = nullptr);

    int spaceBefore = 0;      // points
    int spaceAfter = 0;       // points
    int lineRule = LINE_SINGLE;
    double lineFactor = 1.0;  // rules Single and Multiple
    int linePoints = 12;      // rules At Least and Exactly
    double leftIndent = 0.0;  // inches
    double rightIndent = 0.0; // inches
    int specialIndent = INDENT_NONE;
    double specialBy = 0.5;   // inches
    int alignment = ALIGN_LEFT;
    double tabInterval = 0.5; // inches
};
