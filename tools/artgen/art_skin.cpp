#include "artgen.h"

bool writeSkinArt(const QDir &)
{
    return true;
}
