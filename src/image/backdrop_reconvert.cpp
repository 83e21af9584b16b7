// Reconvert: the backdrop picture fed to the converter as a picture of its
// own, so that it becomes stitches with the settings the user chooses.
#include "image/backdrop_picture.h"

#include "document/active_document.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "image/image_converter.h"

#include <memory>

void CBackdropPicture::ConvertToDesign(BOOL intoThisDesign)
{
    if (!GetActiveDocument())
        return;
    auto converter = std::make_unique<CImageConverter>(FALSE);
    converter->SetImagingControl(nullptr);
    converter->SetBackdropSource(this);
    const int width = m_pixelWidth, height = m_pixelHeight;
    if (converter->BeginImageOnce(width, height, FALSE, TRUE, intoThisDesign ? 0x48 : 0x08) == 0)
        return;
    converter->SetImageFormat(m_bitsPerPixel, nullptr, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int red = 255, green = 255, blue = 255;
            GetPixel(x, y, &red, &green, &blue);
            RestoreColour(red, green, blue);
            converter->SetPixel(x, y, red, green, blue);
        }
    converter->Convert(FALSE);
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    converter->SetBackdropSource(nullptr);
    document->SetConversionSettings(converter.release());
    SetDocumentNeedsSaveAs(document, TRUE);
}
