/*
 * Passes the picture to WriteListingFile, which writes listings too.
 */
#include "PictureFile.h"

#include "ListingFile.h"

void WritePictureFile(const std::string& Path, const TTextLines& Picture)
{
    WriteListingFile(Path, Picture);
}
