#include "chart/design.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "foundation/memory.h"
#include "palette/design_palette.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTagSpecialColours = 738;
constexpr int kTagSchemes = 740;
constexpr int kTagTemplate = 749;
constexpr int kTagCutFabric = 753;

// More schemes than this come only from a damaged file.
constexpr int kMaxSchemes = 1000;

COLORREF ReadColour3(CStream* stream)
{
    BYTE rgb[3] = {0, 0, 0};
    ReadBytes(stream, rgb, 3);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

} // namespace

CDesign* GetActiveDesign()
{
    return GetActiveDocument();
}

CDesign::CDesign()
{
    m_palettes.push_back(std::make_unique<CDesignPalette>());
}

CDesign::~CDesign() = default;

CDesignPalette& CDesign::ChosenPalette(const CString& scheme)
{
    if (m_palettes.empty())
        m_palettes.push_back(std::make_unique<CDesignPalette>());
    return *m_palettes[(size_t)FindPalette(scheme)];
}

const CPaletteColour& CDesign::GetColour(const CString& scheme, int index)
{
    return ChosenPalette(scheme).GetEntry(index);
}

CPaletteColour& CDesign::GetColourRef(const CString& scheme, int index)
{
    return ChosenPalette(scheme).GetEntry(index);
}

void CDesign::SetColour(const CString& scheme, int index, const CPaletteColour& colour)
{
    ChosenPalette(scheme).SetEntry(index, colour);
}

void CDesign::ClearColour(const CString& scheme, int index)
{
    ChosenPalette(scheme).SetEntry(index, CPaletteColour());
}

void CDesign::SetChartName(const CString& title, BOOL refresh)
{
    m_schemeTitle = title;
    if (refresh)
        RefreshChartColours();
}

void CDesign::SetSecondChartName(const CString& chart)
{
    m_displayChart = chart;
    RefreshChartColours();
}

void CDesign::RefreshChartColours()
{
    if (m_displayChart.IsEmpty())
        return;
    CNestedWaitCursor wait;
    CThreadChart chart;
    // A chart that cannot be loaded leaves the colours as they are.
    if (!chart.LoadByName(m_displayChart))
        return;
    int last = std::clamp(m_lastColour, 0, kMaxPaletteColours);
    for (int i = 0; i <= last; ++i) {
        CPaletteColour& colour = GetColourRef(m_schemeTitle, i);
        CString number;
        colour.GetThreadNumber(&number, m_displayChart);
        colour.SetChartRgb(m_displayChart, chart.GetRgbByNumber(number));
    }
}

CDesignPalette* CDesign::GetPalette(int i)
{
    if (i < 0 || i >= GetPaletteCount())
        return nullptr;
    return m_palettes[(size_t)i].get();
}

CString CDesign::GetPaletteChartName(int i) const
{
    if (i < 0 || i >= GetPaletteCount())
        return CString();
    return m_palettes[(size_t)i]->GetTitle();
}

void CDesign::SetPaletteChartName(int i, const CString& title)
{
    if (i >= 0 && i < GetPaletteCount())
        m_palettes[(size_t)i]->SetTitle(title);
}

int CDesign::FindPalette(const CString& title) const
{
    if (title.IsEmpty())
        return 0;
    for (size_t i = 0; i < m_palettes.size(); ++i)
        if (m_palettes[i]->GetTitle() == title)
            return (int)i;
    return 0;
}

void CDesign::DuplicatePalette(int i)
{
    if (i < 0 || i >= GetPaletteCount())
        return;
    m_palettes.push_back(std::make_unique<CDesignPalette>(*m_palettes[(size_t)i]));
    m_schemeTitle = m_palettes.back()->GetTitle();
    RefreshChartColours();
}

void CDesign::RemovePalette(int i)
{
    if (i >= 0 && i < GetPaletteCount())
        m_palettes.erase(m_palettes.begin() + i);
    RefreshChartColours();
}

void CDesign::SetSpecialColourRGB(int code, int r, int g, int b)
{
    if (code < -6 || code > -3)
        return;
    CTavelDoc* document = GetDocument();
    if (code == -6 && document && document->GetDesignType() == 128 && r == 255 && g == 255 && b == 255)
        r = g = b = 240;
    BYTE* rgb = m_special[code + 6];
    rgb[0] = (BYTE)r;
    rgb[1] = (BYTE)g;
    rgb[2] = (BYTE)b;
}

void CDesign::GetSpecialColourRGB(int code, int* r, int* g, int* b)
{
    if (code < -6 || code > -3)
        return;
    const BYTE* rgb = m_special[code + 6];
    *r = rgb[0];
    *g = rgb[1];
    *b = rgb[2];
    CTavelDoc* document = GetDocument();
    if (code != -6 || !document)
        return;
    int type = document->GetDesignType();
    bool lace = type == 8192 || type == 2048;
    bool hardangerGrey = type == 128 && *r == 240 && *g == 240 && *b == 240;
    if (lace || hardangerGrey)
        *r = *g = *b = 255;
}

void CDesign::CopyColoursFrom(const CDesign& source)
{
    std::memcpy(m_special, source.m_special, sizeof m_special);
    m_templateColour = source.m_templateColour;
    m_cutFabric = source.m_cutFabric;
    m_showTemplate = source.m_showTemplate;
    m_palettes.clear();
    for (const auto& palette : source.m_palettes)
        m_palettes.push_back(std::make_unique<CDesignPalette>(*palette));
    m_lastColour = source.m_lastColour;
}

BOOL CDesign::SaveColours(CStream* stream)
{
    {
        CChunkWriter chunk(stream, kTagSpecialColours);
        WriteBytes(stream, m_special, sizeof m_special);
    }
    {
        CChunkWriter chunk(stream, kTagSchemes);
        WriteInt(stream, m_lastColour);
        WriteInt(stream, GetPaletteCount());
        for (const auto& palette : m_palettes)
            palette->Save(stream, m_lastColour, FALSE);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CDesign::LoadColours(CStream* stream, BOOL)
{
    m_palettes.clear();
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == kTagSpecialColours) {
            ReadBytes(body, m_special, sizeof m_special);
        } else if (tag == kTagSchemes) {
            int last = 0;
            int count = 0;
            ReadInt(body, &last);
            ReadInt(body, &count);
            m_lastColour = std::clamp(last, 0, kMaxPaletteColours);
            count = std::clamp(count, 0, kMaxSchemes);
            for (int i = 0; i < count; ++i) {
                auto palette = std::make_unique<CDesignPalette>();
                palette->Load(body);
                m_palettes.push_back(std::move(palette));
            }
        } else if (tag == kTagTemplate) {
            m_templateColour = ReadColour3(body);
            ReadInt(body, &m_showTemplate);
        } else if (tag == kTagCutFabric) {
            m_cutFabric = ReadColour3(body);
        }
        CloseStream(body);
    }
    if (m_palettes.empty())
        m_palettes.push_back(std::make_unique<CDesignPalette>());
    return TRUE;
}
