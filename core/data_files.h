// The checks every data file passes before it is read: a regular file (a pipe or a folder
// counts as unreadable), a picture whose header fits its file. Called by the integer
// reader, the datafile check and the view's picture loader (view/pictures.h).
#pragma once
#include <cstdio>

// Opens a data file for reading, or nullptr when it is missing or not a regular file. A
// pipe is never waited on: it is turned away before anything is read from it.
std::FILE* OpenDataFile(const char* path);

// A PCX picture that Allegro can read without harm: 8 bits a plane, 1 or 3 planes, each
// side 1 to 8192 pixels, lines at least as long as the picture is wide, and a file long
// enough to hold the lines that the header promises.
bool PictureLooksSound(const char* path);
