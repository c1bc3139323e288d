// The translation unit that compiles the shared precompiled headers (see cmake/Vesk.cmake).
