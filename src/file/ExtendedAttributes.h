#pragma once

// Gives the file open on To the extended attributes of the file open on
// From, and no others: the access control lists among them, so that To grants
// no one more than From does. security.capability stays behind: any write
// to a file removes it. False when that cannot be done (an attribute that
// this user cannot read or set); To may then hold part of them.
bool CopyExtendedAttributes(int From, int To);
