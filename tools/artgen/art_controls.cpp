#include "artgen.h"

bool writeControlsArt(const QDir &)
{
    return true;
}
