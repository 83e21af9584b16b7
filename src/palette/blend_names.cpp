/*
 * Turns blend texts into lists of components and back. SplitBlendName does the parsing, taking one
 * component at a time off the front of its own copy of the text; ExpandBlendName and
 * NormaliseBlendName both split first and differ only in how they join the parts again.
 */
#include "palette/blend_names.h"

namespace {

// A count larger than any blend can hold comes only from a damaged text;
// it is capped so that it cannot exhaust memory.
constexpr int kMaxRepeat = 255;

void SkipBlanks(CString& text)
{
    text.TrimLeft(' ');
}

void DropFirst(CString& text)
{
    text = text.Mid(1);
    SkipBlanks(text);
}

} // namespace

CString* GetBaseChartName(CString* out, const CString& name)
{
    int plus = name.Find(" + ");
    int paren = name.Find('(');
    int cut = plus;
    // In "310(2) + 321" the "(" at 3 comes before the " + " at 6, so the result is "310".
    if (cut < 0 || (paren >= 0 && paren < cut))
        cut = paren;
    *out = cut >= 0 ? name.Left(cut) : name;
    out->Trim(' ');
    return out;
}

void SplitBlendName(CString text, CStringArray& out)
{
    text.Trim(' ');
    while (!text.IsEmpty()) {
        CString part;
        GetBaseChartName(&part, text);
        if (part.IsEmpty())
            break; // a group that starts with "(" names no component
        // The text has no leading blanks at this point, so the trimmed part is exactly its
        // beginning and can be cut off by length.
        text = text.Mid(part.GetLength());
        SkipBlanks(text);
        out.Add(part);
        if (text.IsEmpty())
            break;
        if (text[0] == '+') {
            DropFirst(text);
        } else if (text[0] == '(') {
            DropFirst(text);
            int n = 0;
            int digits = 0;
            while (digits < text.GetLength() && text[digits] >= '0' && text[digits] <= '9') {
                // Growth stops once n passes the cap, so a long number cannot overflow; its
                // remaining digits are still counted, to be skipped below.
                if (n <= kMaxRepeat)
                    n = n * 10 + (text[digits] - '0');
                ++digits;
            }
            if (n > kMaxRepeat)
                n = kMaxRepeat;
            // Starts at 1 because the part was already added once; a count of 0 or no digits
            // therefore still leaves one.
            for (int i = 1; i < n; ++i)
                out.Add(part);
            text = text.Mid(digits);
            SkipBlanks(text);
            if (!text.IsEmpty() && text[0] == ')')
                DropFirst(text);
            if (!text.IsEmpty() && text[0] == '+')
                DropFirst(text);
        }
    }
}

CString* ExpandBlendName(CString* out, const CString& text)
{
    CStringArray parts;
    SplitBlendName(text, parts);
    // Emptied only after the split, so out may be the same string as text.
    out->Empty();
    for (int i = 0; i < parts.GetSize(); ++i) {
        if (i > 0)
            *out += " + ";
        *out += parts[i];
    }
    return out;
}

CString* CompactBlendName(CString* out, const CStringArray& parts)
{
    CString result;
    CString current;
    int run = 0;
    auto appendRun = [&]() {
        if (!result.IsEmpty())
            result += " + ";
        result += current;
        if (run > 1)
            result.AppendFormat("(%d)", run);
    };
    for (int i = 0; i < parts.GetSize(); ++i) {
        if (parts[i] == current) {
            ++run;
            continue;
        }
        if (!current.IsEmpty())
            appendRun();
        current = parts[i];
        run = 1;
    }
    // The last run has no differing part after it to close it; with no parts run is 0 and the
    // result stays empty.
    if (run > 0)
        appendRun();
    *out = result;
    return out;
}

// "310 + 310 + 321" and "310(2) + 321" both become the latter.
CString* NormaliseBlendName(CString* out, const CString& text)
{
    CStringArray parts;
    SplitBlendName(text, parts);
    return CompactBlendName(out, parts);
}
