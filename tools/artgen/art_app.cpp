#include "artgen.h"

bool writeAppArt(const QDir &)
{
    return true;
}
