#include "artgen.h"

bool writeControlArt(const QDir &)
{
    return true;
}
