// The print dialog answered with the "PDF File" printer, for the tests that
// print through the program's own page loops and read the file back.
#pragma once

#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"
#include "support/modal_expectations.h"

#include <optional>
#include <string>

// Answers the print dialog with the PDF printer writing to pdf (native
// form).
inline ModalHook PrintDialogToPdfFile(const std::string& pdf)
{
    return [pdf](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        answer->printer = PdfPrinterName;
        answer->outputFile = pdf;
        return IDOK;
    };
}
