#include "knitting/knit_garment.h"

#include "knitting/pieces/garment_outline_piece.h"
#include "knitting/pieces/garment_piece_set.h"

void CKnitGarment::CalculateShapes()
{
    m_shapingProblem.Empty();
    if (m_instructionsPiece)
        m_instructionsPiece->RequestRebuild();
}
