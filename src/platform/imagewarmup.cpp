#include "imagewarmup.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <future>

namespace vopal {

namespace {

std::future<void> &warmUp()
{
    static std::future<void> f;
    return f;
}

// The plugins it loads belong to the application: a load still running when
// the application ends would outlive them.
void finishWarmUp()
{
    if (warmUp().valid())
        warmUp().wait();
}

void loadImageReaders()
{
    // Asked for a format by name, the reader asks every plugin whether it
    // reads that format, which loads them all. The empty buffer gives them
    // nothing to read.
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "png");
    reader.canRead();
}

} // namespace

void startImageReaderWarmUp()
{
    if (warmUp().valid() || !QCoreApplication::instance())
        return;
    qAddPostRoutine(finishWarmUp);
    warmUp() = std::async(std::launch::async, loadImageReaders);
}

} // namespace vopal
