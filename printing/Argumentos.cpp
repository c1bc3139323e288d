#include "printing/Argumentos.h"

#include "common/FuncoesDiv.h"
#include "common/layout/RotinaDocumento.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ImpPedOrc {

namespace {

bool argVazio(const QVariant& v) { return vb::IsNull(v) || !v.isValid() || vb::CStr(v).isEmpty(); }

QString argTexto(const QVariant& v) { return FuncoesDiv::NuloTexto(v); }

}  // namespace

QVariant Argumento(const Posicao& p, const QVariant& valor) {
  if (p.forma == Forma::Recordset) return valor.isValid() ? valor : RotinaDocumento::RecordsetFechado();
  if (p.forma == Forma::Valor) return valor;
  if (p.seVazio && argVazio(valor)) return QString::fromUtf8(p.seVazio);
  switch (p.forma) {
    case Forma::ComoGuardado:
      if (vb::IsNull(valor) || !valor.isValid())
        throw vb::Error(vb::ErrInvalidUseOfNull, QStringLiteral("Uso inválido de Null"));
      return vb::CStr(valor);
    case Forma::Padrao:
      return argVazio(valor) ? QString("") : vb::Format(valor, QString::fromLatin1(p.padrao));
    case Forma::Zeros:
      return argVazio(valor) ? QString("") : FuncoesDiv::ZerosEsquerda(valor, short(QByteArray(p.padrao).toInt()));
    case Forma::Observacao:
      return argTexto(valor).replace(QStringLiteral("\r\n"), QStringLiteral("#"));
    case Forma::Romaneio: {
      const QString t = argTexto(valor).trimmed();
      return t == QLatin1String("0") ? QString("") : t;
    }
    default:
      return argTexto(valor);
  }
}

void PreencheArgumentos(QVariantList& argumentos, const Posicao* inicio, const Posicao* fim, const Fonte& fonte) {
  for (const Posicao* p = inicio; p != fim; ++p) {
    if (p->posicao < 2 || p->posicao > argumentos.size()) continue;
    const QVariant valor = p->fonte ? fonte(QString::fromLatin1(p->fonte)) : QVariant();
    argumentos[p->posicao - 1] = Argumento(*p, valor);
  }
}

QVariantList MontaArgumentos(int total, const Posicao* inicio, const Posicao* fim, const Fonte& fonte) {
  QVariantList a;
  a.reserve(total);
  a.append(QVariant());
  for (int i = 2; i <= total; ++i) a.append(QString(""));
  PreencheArgumentos(a, inicio, fim, fonte);
  return a;
}

QVariantList MontaArgumentos(int total, std::initializer_list<Posicao> tabela, const Fonte& fonte) {
  return MontaArgumentos(total, tabela.begin(), tabela.end(), fonte);
}

}  // namespace ImpPedOrc
