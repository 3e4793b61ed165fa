/*
 * Holds the one Services object of the run, made on first use.
 */
#include "search/services.h"

namespace search {

Services &services()
{
    static Services s;
    return s;
}

} // namespace search
