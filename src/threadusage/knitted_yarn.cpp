/*
 * Converts stitch counts into metres of yarn and words amounts in the package a chart sells its
 * yarn by.
 */
#include "threadusage/knitted_yarn.h"

#include "foundation/string_helpers.h"
#include "threads/chart_registry.h"

double KnittedYarnMetres(double stitches, double stitchesPerInch, double lineSquares)
{
    // Put as a negated comparison so that a NaN gauge gives 0 as well.
    if (!(stitchesPerInch > 0.0))
        return 0.0;
    // Inches until the last factor: 100 stitches at 10 per inch take 45 inches, which is 1.143 m.
    return (stitches / stitchesPerInch * 4.5 + 2.0 * lineSquares) * 0.0254;
}

YarnPackage YarnPackageOfChart(const CString& chart)
{
    YarnPackage package;
    GetChartUnitName(&package.name, chart);
    GetChartUnitLengthText(&package.lengthText, chart);
    const double metres = GetChartUnitLength(chart);
    if (package.name.IsEmpty() || !(metres > 0.0)) {
        // No chart, or one that sells by no length: count in metres.
        package.name = TranslateUnitName("Metres");
        package.lengthText = "";
        package.metres = 1.0;
    } else {
        package.metres = metres;
    }
    return package;
}

CString FormatYarnPackages(double packages, const YarnPackage& package)
{
    CString text;
    text.Format("%4.2f ", packages);
    if (!package.lengthText.IsEmpty())
        text += package.lengthText + " ";
    return text + package.name;
}
