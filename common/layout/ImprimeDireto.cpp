#include "common/layout/ImprimeDireto.h"

#include "platform/print/RawPrinter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

namespace ImpPedOrc::ImprimeDireto {

namespace {
QString g_impressora;  // the open channel's printer; empty when closed
}  // namespace

bool Abre(const QString& impressora) {
  Fecha();
  if (impressora.trimmed().isEmpty()) return false;
  for (const QString& nome : print::installedPrinters()) {
    if (nome.compare(impressora, Qt::CaseInsensitive) == 0) {
      g_impressora = nome;
      return true;
    }
  }
  return false;
}

void Documento(const QString& documento, const QVariant& texto) {
  if (g_impressora.isEmpty())
    throw vb::Error(print::ErrPrinter, QStringLiteral("Nenhuma impressora está aberta para a impressão direta."));
  if (vb::IsNull(texto)) throw vb::Error(vb::ErrInvalidUseOfNull, QStringLiteral("Uso inválido de Null"));
  const QByteArray bytes = vb::toCp1252(vb::CStr(texto));
  if (bytes.isEmpty()) return;
  print::printRaw(g_impressora, bytes, documento);
}

void Fecha() { g_impressora.clear(); }

bool Aberta() { return !g_impressora.isEmpty(); }

QString Impressora() { return g_impressora; }

}  // namespace ImpPedOrc::ImprimeDireto
