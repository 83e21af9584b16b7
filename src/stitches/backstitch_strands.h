// The strand counts from which new lines of blackwork and punched-card
// designs take their width: the thick count for the double-line tools,
// the thin one otherwise. The strands bar sets them.
#pragma once

void SetThinBackstitchStrands(int strands);
void SetThickBackstitchStrands(int strands);
// 1 and 2 at first.
