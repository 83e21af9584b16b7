#include "printsettings/print_options.h"

#include "view/fabric_types.h"

namespace {

BOOL IsCountIndex(int index)
{
    return index >= 0 && index < PRINT_OPTIONS_FABRIC_COUNTS ? TRUE : FALSE;
}

double Substituted(double count, BOOL substituteDefault)
{
    return substituteDefault && count <= 0.005 ? 10.0 : count;
}

} // namespace

CPrintOptions::CPrintOptions() : m_printFabricType(GetNoFabricType())
{
    for (int i = 0; i < PRINT_OPTIONS_FABRIC_COUNTS; ++i)
        m_across[i] = m_down[i] = -1.0;
}

double CPrintOptions::GetFabricCountAcrossAt(int index) const
{
    return IsCountIndex(index) ? m_across[index] : -1.0;
}

double CPrintOptions::GetFabricCountDownAt(int index) const
{
    return IsCountIndex(index) ? m_down[index] : -1.0;
}

void CPrintOptions::SetFabricCountAcrossAt(int index, double count)
{
    if (IsCountIndex(index))
        m_across[index] = count;
}

void CPrintOptions::SetFabricCountDownAt(int index, double count)
{
    if (IsCountIndex(index))
        m_down[index] = count;
}

double CPrintOptions::GetFabricCountAcross(BOOL substituteDefault) const
{
    return Substituted(m_across[0], substituteDefault);
}

double CPrintOptions::GetFabricCountDown(BOOL substituteDefault) const
{
    return Substituted(m_down[0], substituteDefault);
}

int CPrintOptions::GetInfoItem(int index) const
{
    return index >= 0 && index < PRINT_INFO_ITEMS_COUNT ? m_infoItems[index] : 0;
}

void CPrintOptions::SetInfoItem(int index, int value)
{
    if (index >= 0 && index < PRINT_INFO_ITEMS_COUNT)
        m_infoItems[index] = value;
}

int CPrintOptions::GetOption(int index) const
{
    return index >= 0 && index < PRINT_OPTIONS_COUNT ? m_options[index] : 0;
}

void CPrintOptions::SetOption(int index, int value)
{
    if (index >= 0 && index < PRINT_OPTIONS_COUNT)
        m_options[index] = value;
}
