// The yarn a knitted piece takes and the packages it is sold in. A knitted
// stitch takes 4.5 stitch widths of yarn; the Yarn Usage report, the
// printed key of a knitting chart and a garment's written pattern all count
// with this one rule, so that they give the same lengths.
#pragma once

#include "platform/base/cstring.h"

// Metres of yarn for the stitches at the gauge (stitches per inch), with
// embroidery lines along the chart (in grid squares) taking twice their
// length. Nothing without a gauge.
double KnittedYarnMetres(double stitches, double stitchesPerInch, double lineSquares = 0.0);

// The package a yarn of the chart is sold in: its name ("Balls"), its
// length text ("50g") and its length in metres. A yarn without a chart (no
// wool chosen) is counted in metres and named so, never left without a unit.
struct YarnPackage {
    CString name;
    CString lengthText;
    double metres = 1.0;
};
YarnPackage YarnPackageOfChart(const CString& chart);

// "12.50 50g Balls", or "2.90 m" for a package without a length text.
CString FormatYarnPackages(double packages, const YarnPackage& package);
