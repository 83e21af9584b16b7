// A knitter's reading of a garment piece's written pattern: it follows the
// sentences a knitter follows (cast on, rib, increase and decrease "every
// Nth row, K times", cast off at the beginning of rows, place on holder,
// work N rows, work until the piece measures so many rows, "at the same
// time", both sides at once) and knits them into the stitches on the
// needle on every row of the main stitch. It is written from the wording
// of the pattern alone, so that its rows can be held against the piece's
// chart and against the pieces sewn to it.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace pattern_reader {

struct KnittedPiece {
    int castOn = 0;
    int ribRows = 0;
    // The stitches of main-stitch row k (1 = the first row after the rib
    // or the cast-on) at index k - 1, as that row is knitted: stitches
    // cast off at its beginning are gone, those increased in it are there.
    std::vector<int> rows;
    // Main-stitch rows at which a heading began ("Armhole Shaping", "Cap
    // Shaping"): the rows before it are the side or sleeve seam.
    int shapingFrom = -1;
    // The main row at which "Shoulder Shaping" began: a raglan line that
    // stops below the top (a boat neck's) ends its seam there, the rows
    // above being the shoulder's.
    int shoulderHeadingFrom = -1;
    // A shoulder (after a "Shoulder Shaping" heading): the row of its
    // first cast-off at the beginning of a row, and the stitches one
    // shoulder casts off so at the beginnings of rows; then the stitches
    // the last sentence casts off on each side (-1 when it gives no count,
    // "Cast off remaining sts.") and the sides it names (2: "at each
    // side").
    int shoulderFrom = -1, shoulderSteps = 0, endEach = -1, endSides = 1;
    // The stitches cast off, cast on or shaped at the side edges (not the
    // neck) on each main row, both sides together.
    std::map<int, int> edgeSteps;
    // Main-stitch rows at which the neck ("Neck Shaping", "Front opening")
    // and a dolman's back ("BACK") began.
    int neckFrom = -1, backFrom = -1;
    // The stitches left when the pattern ends (cast off, held or fastened
    // off) on each side, as the last sentence says.
    bool ended = false;
    // Text the reader could not follow that holds a count: an instruction
    // it does not know.
    std::string unread;
};

namespace detail {

class Reader {
public:
    explicit Reader(const std::string& text) : t(text) {}

    KnittedPiece Read()
    {
        while (p < t.size() && !piece.ended) {
            if (!Step()) {
                // Sentences may run on without a space: skip one letter.
                // A count skipped is an instruction not understood.
                if (std::isdigit((unsigned char)t[p]) && (p == 0 || !std::isdigit((unsigned char)t[p - 1])))
                    piece.unread += t.substr(p, 40) + " | ";
                ++p;
            }
        }
        Fill(cursor);
        return piece;
    }

private:
    // Matches a literal at the reading position.
    bool Lit(size_t& q, const char* s) const
    {
        size_t k = q;
        for (; *s; ++s, ++k)
            if (k >= t.size() || t[k] != *s)
                return false;
        q = k;
        return true;
    }
    bool Int(size_t& q, int& v) const
    {
        size_t k = q;
        if (k >= t.size() || !std::isdigit((unsigned char)t[k]))
            return false;
        v = 0;
        while (k < t.size() && std::isdigit((unsigned char)t[k]))
            v = v * 10 + (t[k++] - '0');
        q = k;
        return true;
    }
    bool Number(size_t& q) const
    {
        size_t k = q;
        int v;
        if (!Int(k, v))
            return false;
        if (k < t.size() && t[k] == '.') {
            ++k;
            if (!Int(k, v))
                return false;
        }
        q = k;
        return true;
    }
    bool Ordinal(size_t& q) const
    {
        size_t k = q;
        for (int i = 0; i < 2; ++i)
            if (k >= t.size() || !std::isalpha((unsigned char)t[k++]))
                return false;
        q = k;
        return true;
    }
    // "Cast off " (-1) or "Cast on " (+1).
    bool CastVerb(size_t& q, int& sign) const
    {
        if (Lit(q, "Cast off "))
            return sign = -1, true;
        if (Lit(q, "Cast on "))
            return sign = 1, true;
        return false;
    }
    bool ShapeVerb(size_t& q, int& sign) const
    {
        if (Lit(q, "Decrease "))
            return sign = -1, true;
        if (Lit(q, "Increase "))
            return sign = 1, true;
        return false;
    }
    // Stitches a shaping at the place takes from the work on its row.
    bool Where(size_t& q, int& ends)
    {
        if (Lit(q, "both ends"))
            return ends = 2, sideEdge = false, bothEnds = true, true;
        if (Lit(q, "side edge"))
            return ends = 1, sideEdge = true, bothEnds = false, true;
        if (Lit(q, "neck edge"))
            return ends = sides, sideEdge = false, bothEnds = false, true;
        return false;
    }

    void Fill(int upTo)
    {
        while ((int)piece.rows.size() < upTo)
            piece.rows.push_back(Count((int)piece.rows.size() + 1));
    }
    int Count(int row) const
    {
        int n = piece.castOn;
        for (const auto& [r, d] : change)
            if (r <= row)
                n += d;
        return n;
    }
    void At(int row, int delta)
    {
        change[row] += delta;
        frontSteps.push_back({row, delta});
    }
    // A step at the beginning of a row or at the side edge of one side of
    // a divided piece: "Work other side to match" makes it on the other
    // side, whose rows begin at its edge a row later.
    void SideStep(int row, int delta)
    {
        At(row, delta);
        piece.edgeSteps[row] += delta;
        if (split)
            sideSteps.push_back({row, delta});
    }
    void NeckStep(int row, int delta)
    {
        At(row, delta);
        MarkRowStart();
        if (sides == 2)
            At(row + 1, delta);
    }
    // A step at the beginning of a row at one side's edge. Both sides
    // worked at once (and not one told and the other to match), the other
    // side's edge begins the next row: its step is made there.
    void BeginningStep(int row, int delta)
    {
        SideStep(row, delta);
        MarkRowStart();
        if (bothAtOnce) {
            At(row + 1, delta);
            piece.edgeSteps[row + 1] += delta;
        }
    }
    // Stitches a shoulder casts off (negative) from the next row.
    void ShoulderStep(int delta)
    {
        if (!shoulder || delta >= 0)
            return;
        if (piece.shoulderFrom < 0)
            piece.shoulderFrom = cursor + 1;
        piece.shoulderSteps -= delta;
    }
    // The step just told is made at the beginning of its row.
    void MarkRowStart() { rowStart.push_back(frontSteps.size() - 1); }
    // A shaping of a stitch at each of `ends` places; at the side edge
    // (ends 1) a step of one side.
    void Shape(int row, int sign, int ends)
    {
        if (ends == 1 && sideEdge) {
            SideStep(row, sign);
        } else {
            At(row, sign * ends);
            if (bothEnds)
                piece.edgeSteps[row] += sign * ends;
        }
    }
    // The last row a shaping was told for.
    int LastChange() const { return change.empty() ? 0 : change.rbegin()->first; }
    void Advance(int rows) { cursor += rows; }

    bool Step()
    {
        size_t q = p;
        int a = 0, b = 0, c = 0, sign = 0, ends = 0;
        auto done = [&] {
            p = q;
            afterNeckStep = false;
            return true;
        };
        if (Lit(q, "Cast on ") && Int(q, a) && Lit(q, " sts using ") && Number(q) && Lit(q, "mm needles.")) {
            piece.castOn = a;
            return done();
        }
        q = p;
        if (Lit(q, "Work ") && Number(q) && (Lit(q, "cm") || Lit(q, "in")) && Lit(q, " ( ") && Int(q, a) &&
            Lit(q, " rows )  in rib.")) {
            piece.ribRows = a;
            return done();
        }
        q = p;
        if ((Lit(q, "Increase ") || ((q = p), Lit(q, "Decrease "))) && Int(q, a) &&
            (Lit(q, " sts evenly") || Lit(q, " st evenly")) &&
            Lit(q, " across next row ( ") && Int(q, b) && (Lit(q, " sts )") || Lit(q, "sts )"))) {
            // Made on the rib's last row: the main stitch starts with the
            // count given.
            piece.castOn = b;
            return done();
        }
        q = p;
        if (Lit(q, "until work measures ") && Number(q) && (Lit(q, "cm") || Lit(q, "in")) && Lit(q, " ( ") &&
            Int(q, a) && Lit(q, " rows ) ")) {
            // Work on to the row: measured from the main stitch's first row.
            if (a > cursor)
                cursor = a;
            blockStart = cursor;
            return done();
        }
        q = p;
        if (CastVerb(q, sign) && Int(q, a) && Lit(q, " sts at beginning of next ")) {
            size_t k = q;
            if (Lit(k, "row and following ") && Int(k, b) && Lit(k, " alt. rows.")) {
                for (int i = 0; i <= b; ++i)
                    BeginningStep(cursor + 1 + 2 * i, sign * a);
                ShoulderStep(sign * a * (b + 1));
                Advance(2 * b + 1);
                q = k;
                return done();
            }
            k = q;
            if (Lit(k, "row.")) {
                BeginningStep(cursor + 1, sign * a);
                ShoulderStep(sign * a);
                Advance(1);
                q = k;
                return done();
            }
            k = q;
            if (Int(k, b) && Lit(k, " rows.")) {
                for (int i = 1; i <= b; ++i) {
                    At(cursor + i, sign * a);
                    piece.edgeSteps[cursor + i] += sign * a;
                }
                // One at each end: half of them on each shoulder.
                ShoulderStep(sign * a * b / 2);
                Advance(b);
                q = k;
                return done();
            }
            return false;
        }
        q = p;
        if (CastVerb(q, sign) && Int(q, a) && Lit(q, " sts at neck edge")) {
            size_t k = q;
            // One side: a neck edge begins every other row, so a step told
            // right after another comes two rows after it.
            if (afterNeckStep && sides == 1)
                cursor = std::max(cursor, lastNeckRow + 1);
            // Both sides at once: each neck edge begins a row of its own,
            // the second side's the row after the first's.
            if (Lit(k, " and following ") && Int(k, b) && Lit(k, " alt rows.")) {
                for (int i = 0; i <= b; ++i)
                    NeckStep(cursor + 1 + 2 * i, sign * a);
                lastNeckRow = cursor + 1 + 2 * b;
                Advance(2 * b + (sides == 2 ? 2 : 1));
                q = k;
                done();
                return afterNeckStep = true;
            }
            k = q;
            if (Lit(k, ".")) {
                NeckStep(cursor + 1, sign * a);
                lastNeckRow = cursor + 1;
                Advance(sides == 2 ? 2 : 1);
                q = k;
                done();
                return afterNeckStep = true;
            }
            return false;
        }
        q = p;
        if (Lit(q, "Work one row.")) {
            Advance(1);
            return done();
        }
        q = p;
        if (ShapeVerb(q, sign)) {
            size_t k = q;
            if (Lit(k, "one stitch at ") && Where(k, ends) && Lit(k, " of ") && Int(k, a) && Ordinal(k) &&
                Lit(k, " row.")) {
                Shape(cursor + a, sign, ends);
                Advance(a);
                q = k;
                return done();
            }
            k = q;
            if (Lit(k, "1 st at ") && Where(k, ends) && Lit(k, " of next ") && Int(k, a) && Lit(k, " rows.")) {
                for (int i = 1; i <= a; ++i)
                    Shape(cursor + i, sign, ends);
                Advance(a);
                q = k;
                return done();
            }
            k = q;
            if (Lit(k, "at ") && Where(k, ends) && Lit(k, " of ") && Int(k, a) && Ordinal(k) && Lit(k, " row, ") &&
                Int(k, b) && Lit(k, " times.")) {
                for (int i = 1; i <= b; ++i)
                    Shape(cursor + i * a, sign, ends);
                Advance(a * b);
                q = k;
                return done();
            }
            return false;
        }
        q = p;
        if (Lit(q, "Work ") && Int(q, a) && Lit(q, " rows in main stitch.")) {
            // After a step at the neck edge of one side, from the row that
            // works back from it.
            if (afterNeckStep && sides == 1)
                cursor = std::max(cursor, lastNeckRow + 1);
            Advance(a);
            return done();
        }
        q = p;
        if (Lit(q, "Place centre st of next row on holder.")) {
            At(cursor + 1, -1);
            Advance(1);
            sides = 2;
            split = true;
            return done();
        }
        q = p;
        if ((Lit(q, "Place centre ") && Int(q, a) && Lit(q, " sts of next row on holder.")) ||
            ((q = p), Lit(q, "Cast off ") && Int(q, a) && Lit(q, " sts in centre of next row."))) {
            At(cursor + 1, -a);
            Advance(1);
            sides = 2;
            split = true;
            return done();
        }
        q = p;
        if (Lit(q, "Place ") && Int(q, a) && Lit(q, " sts on holder at neck edge.")) {
            // At each neck edge of a piece divided at the centre.
            At(cursor + 1, -a * sides);
            Advance(1);
            return done();
        }
        q = p;
        if (Lit(q, "at the same time")) {
            // The words told before go on beside those that follow: the
            // piece ends after the later of the two.
            furthest = std::max(furthest, cursor);
            cursor = blockStart;
            return done();
        }
        q = p;
        // Worked over the shoulders once the front's shapings, told at the
        // same time, are all done.
        if (Lit(q, "Back neck shaping.")) {
            cursor = std::max(cursor, furthest);
            return done();
        }
        q = p;
        if (Lit(q, "Working both sides at once")) {
            sides = 2;
            bothAtOnce = t.find("Work other side to match", q) == std::string::npos;
            return done();
        }
        q = p;
        if (Lit(q, "Neck Shaping") || Lit(q, "Front opening")) {
            if (piece.neckFrom < 0)
                piece.neckFrom = cursor + 1;
            return done();
        }
        q = p;
        if (Lit(q, "\n<b>BACK")) {
            piece.backFrom = cursor + 1;
            return done();
        }
        q = p;
        if (Lit(q, "\nArmhole Shaping") || Lit(q, "\nCap Shaping")) {
            if (piece.shapingFrom < 0)
                piece.shapingFrom = cursor + 1;
            blockStart = cursor;
            return done();
        }
        q = p;
        if (Lit(q, "\nShoulder Shaping") || Lit(q, "Shoulder Shaping")) {
            shoulder = true;
            if (piece.shoulderHeadingFrom < 0)
                piece.shoulderHeadingFrom = cursor + 1;
            return done();
        }
        q = p;
        // A pocket's opening row and the row that works the lining in. The
        // stitches knitted and held must be on the needle.
        if (Lit(q, "K ") && Int(q, a) && Lit(q, ", place ") && Int(q, b) && Lit(q, " sts on holder.")) {
            if (a + b > Count(cursor + 1))
                piece.unread += t.substr(p, 40) + " (a pocket wider than its row) | ";
            return done();
        }
        q = p;
        if (Lit(q, "K to end of row.") || Lit(q, "Work WS row, working across pocket lining")) {
            Advance(1);
            return done();
        }
        q = p;
        if (Lit(q, "Change to ") && Number(q) && Lit(q, "mm needles.")) {
            return done();
        }
        q = p;
        // The stitches left are cast off across the top of the last row
        // worked, as held stitches and a fastened-off last stitch end the
        // piece there: a row whose stitches are all cast off keeps none,
        // as one that casts off some at its beginning keeps the rest.
        int named = 0; // the sides the count is given for
        if ((Lit(q, "Cast off remaining ") && Int(q, a) &&
             (Lit(q, " sts at each side.") ? (named = 2) : Lit(q, " sts.") ? (named = 1) : 0)) ||
            ((q = p), Lit(q, "Cast off remaining sts.")) || ((q = p), Lit(q, "Cast off all sts."))) {
            piece.endSides = named > 0 ? named : sides;
            piece.endEach = named > 0 ? a : -1;
            // One side told, "Work other side to match": its steps are
            // made on the other side too.
            size_t k = q;
            while (k < t.size() && t[k] == ' ')
                ++k;
            if (Lit(k, "Work other side to match.")) {
                for (const auto& [row, delta] : sideSteps) {
                    At(row + 1, delta);
                    piece.edgeSteps[row + 1] += delta;
                }
                // Its rows begin at its edge a row later: it ends a row
                // after this side.
                if (!sideSteps.empty())
                    cursor += 1;
                q = k;
            }
            // After the other side's last step, when that is made later,
            // and after the last row told beside these.
            cursor = std::max({cursor, LastChange(), furthest});
            piece.ended = true;
            return done();
        }
        q = p;
        // A front knitted on into the back (the dolman): the right front
        // is the left one reversed, its stitches cast on or off at the
        // beginnings of rows (which begin at its other edge) a row later,
        // its increases and decreases on the same rows.
        if (Lit(q, "\n<b>RIGHT FRONT") && t.find("Work across left front", q) != std::string::npos) {
            size_t k = q;
            while (k < t.size() && t[k] == '\0')
                ++k;
            if (Lit(k, "Work to match left front, reversing all shaping")) {
                // Its pockets, opened where the words say, hold the
                // stitches on the needle: the rows are the left front's.
                const size_t end = std::min(t.find("\n<b>", k), t.size());
                for (size_t at = t.find("K ", k); at < end; at = t.find("K ", at + 1)) {
                    size_t r = at + 2;
                    if (Int(r, a) && Lit(r, ", place ") && Int(r, b) && Lit(r, " sts on holder.")) {
                        size_t u = t.rfind("( ", at);
                        int row = 0;
                        if (u != std::string::npos && u > k && Int(u += 2, row) && a + b > Count(row + 1))
                            piece.unread += t.substr(at, 40) + " (a pocket wider than its row) | ";
                    }
                }
                k = end;
                const std::vector<std::pair<int, int>> left = frontSteps;
                piece.castOn *= 2;
                for (size_t i = 0; i < left.size(); ++i) {
                    const bool later = std::find(rowStart.begin(), rowStart.end(), i) != rowStart.end();
                    change[left[i].first + (later ? 1 : 0)] += left[i].second;
                    // The right front ends with its last step, a row after
                    // the left's when that ends with its own.
                    cursor = std::max(cursor, left[i].first + (later ? 1 : 0));
                }
                q = k;
                return done();
            }
        }
        q = p;
        // The back joins the two sides (or the two fronts) across the
        // neck in one row.
        if (Lit(q, "Work across left front ") && CastVerb(q, sign) && Int(q, a) && Lit(q, " sts at neck edge.")) {
            At(cursor + 1, sign * a);
            Advance(1);
            sides = 1;
            split = false;
            return done();
        }
        for (const char* last : {"Place remaining sts on holder.", "Fasten off.", "\n<b>RIGHT FRONT"}) {
            q = p;
            if (Lit(q, last)) {
                cursor = std::max(cursor, furthest);
                piece.ended = true;
                return done();
            }
        }
        q = p;
        // A collar's edging is knitted after the piece's last main row.
        if (Lit(q, "Work ") && Int(q, a) && Lit(q, " rows in edging stitch.")) {
            return done();
        }
        (void)c;
        return false;
    }

    const std::string& t;
    size_t p = 0;
    KnittedPiece piece;
    std::map<int, int> change;
    int cursor = 0, blockStart = 0, sides = 1;
    // The furthest row the words told at the same time reached.
    int furthest = 0;
    // Divided at the centre; the last place named was the side edge.
    bool split = false, sideEdge = false, bothEnds = false, bothAtOnce = false;
    // After a shoulder's heading.
    bool shoulder = false;
    // The sentence just read made a step at the neck edge, on this row.
    bool afterNeckStep = false;
    int lastNeckRow = -1;
    std::vector<std::pair<int, int>> sideSteps;
    // Every step told so far, and which of them are made at the beginning
    // of a row.
    std::vector<std::pair<int, int>> frontSteps;
    std::vector<size_t> rowStart;
};

} // namespace detail

// The text with its paragraph ends (zero bytes) kept as they are.
inline KnittedPiece Knit(const std::string& text)
{
    return detail::Reader(text).Read();
}

} // namespace pattern_reader
