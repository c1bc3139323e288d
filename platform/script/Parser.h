#pragma once
// From tokens to a chunk, and the binding of its names to storage.

#include "platform/script/Ast.h"
#include "platform/script/Lexer.h"

namespace script {

// Parses a whole text; throws SyntaxError. `rt` is read for the constants of texts
// loaded before.
std::unique_ptr<Chunk> parseChunk(const QString& src, const Runtime& rt);

// Parses a single expression into `chunk`'s global scope; throws SyntaxError.
ExprPtr parseExpression(const QString& src, Chunk& chunk, const Runtime& rt);

// Enters the chunk's procedures, constants and variables in the global names and binds
// every name of the chunk: to a frame slot, a global cell, a procedure, a built-in or a
// constant. Names that nothing defines become variables (procedure-local or global),
// except under Option Explicit (or with `implicit` false) and for names only ever called,
// which stay open and are looked up again when they are reached.
void link(Runtime& rt, Chunk& chunk, bool implicit = true);

}  // namespace script
