#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox reads them.
#include <QList>
#include <QSizeF>
#include <QString>

namespace vopal::test {

struct PdfWord {
    QString text;
    // The word's box on its page, mm from the top-left corner of the page.
    double xMin, yMin, xMax, yMax;
};

struct PdfText {
    bool ok = false;
    QString error;        // why the file could not be read
    QSizeF pageSize;      // the first page, mm
    QList<PdfWord> words; // every page
};

// Empty (ok false, with the reason) when pdftotext is missing or fails.
PdfText readPdfWords(const QString &pdfFile);

} // namespace vopal::test
