#include "PictureFile.h"

#include "ListingFile.h"

void WritePictureFile(const std::string& Path, const TPadListing& Picture)
{
    WriteListingFile(Path, Picture);
}
