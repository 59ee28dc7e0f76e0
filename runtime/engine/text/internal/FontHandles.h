// std::unique_ptr aliases that own SDL_ttf, FreeType and HarfBuzz objects and free them with the
// matching call, so font objects follow the same ownership rules as everything else.
#pragma once

#include <memory>

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

struct FontHandleDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }
    void operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

using TtfFontPtr = std::unique_ptr<TTF_Font, FontHandleDeleter>;
using FreeTypeLibraryPtr = std::unique_ptr<FT_LibraryRec_, FontHandleDeleter>;
using FreeTypeFacePtr = std::unique_ptr<FT_FaceRec_, FontHandleDeleter>;
using HarfBuzzFontPtr = std::unique_ptr<hb_font_t, FontHandleDeleter>;
using HarfBuzzBufferPtr = std::unique_ptr<hb_buffer_t, FontHandleDeleter>;

}  // namespace engine
