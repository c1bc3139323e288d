#include "customers/Clientes.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/vb/Math.h"

#include <QSet>

#include <cmath>
#include <limits>

db::Recordset adoRSAux6;

QString strCepCidade, strCepBairro, strCepUF, strCepLogradouro, strCepCodigo, strCepCodCidade, strCepPais;

QString strCliNovoNome, strCliNovoDocto, strCliNovoIERG, strCliNovoEnder, strCliNovoBairro, strCliNovoCidade,
    strCliNovoUF, strCliNovoFone;
qint64 lngCliNovoCep = 0;

namespace Clientes {

bool EhBrasil(const QString& pais) { return pais.trimmed().toUpper() == QLatin1String("BRASIL"); }

std::optional<QString> ProximoPseudoDocumento(const QString& maior) {
  int numero = 1;
  if (maior.size() >= 14) {
    bool ok = false;
    const int atual = (maior.mid(8, 3) + maior.mid(12, 2)).toInt(&ok);
    if (ok) numero = atual + 1;
  }
  if (numero > 99999) return std::nullopt;
  const QString n = QString::number(numero).rightJustified(5, QLatin1Char('0'));
  return QStringLiteral("000.000.") + n.left(3) + QLatin1Char('-') + n.right(2);
}

std::optional<QString> ProximoCodigoCliente(const QVariant& maior, const QString& largura) {
  const QString texto = FuncoesDiv::NuloTexto(maior).trimmed();
  if (texto.isEmpty()) return std::nullopt;
  bool ok = false;
  const qlonglong valor = texto.toLongLong(&ok);
  if (!ok) return std::nullopt;
  const short w = static_cast<short>(largura.trimmed().toInt());
  return FuncoesDiv::ZerosEsquerda(valor + 1, w);
}

std::optional<int> DiasPrevisao(double qtdeEmbalagem, double qtdeComprada, double consumoDiario) {
  const double e = vb::Round(qtdeEmbalagem, 0);
  const double q = std::trunc(qtdeComprada);
  const double d = std::trunc(consumoDiario);
  if (d == 0) return std::nullopt;
  const double dias = vb::Round(q * e / d, 0);
  if (dias > std::numeric_limits<short>::max() || dias < std::numeric_limits<short>::min()) return std::nullopt;
  return static_cast<int>(dias);
}

QString FormataCep(const QVariant& cep, bool brasil) {
  const QString t = FuncoesDiv::NuloTexto(cep).trimmed();
  if (t.isEmpty()) return {};
  const QString d = FuncoesDiv::SoNumeros(t);
  if (!brasil) return d;
  const QString oito = d.rightJustified(8, QLatin1Char('0'));
  return oito.left(oito.size() - 3) + QLatin1Char('-') + oito.right(3);
}

int CodigoEstab(int empresa, int estab) {
  return (FuncoesDiv::ZerosEsquerda(empresa, 2) + FuncoesDiv::ZerosEsquerda(estab, 2)).toInt();
}
int EmpresaDoCodigo(int codigo) { return FuncoesDiv::ZerosEsquerda(codigo, 4).left(2).toInt(); }
int EstabDoCodigo(int codigo) { return FuncoesDiv::ZerosEsquerda(codigo, 4).right(2).toInt(); }

QString FormaAbreviada(const QVariant& forma) {
  if (forma.isNull() || !forma.isValid()) return QStringLiteral("Conv.");
  switch (forma.toInt()) {
    case 0: return QStringLiteral("Cart.");
    case 1: return QStringLiteral("Cheq.");
    case 2: return QStringLiteral("Boleto");
    default: return QStringLiteral("Conv.");
  }
}

QHash<QString, Faturamento> FaturamentoDasLinhas(db::Recordset& rs) {
  QHash<QString, Faturamento> r;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return r;
  QVariantList doctos;
  QSet<QString> vistos;
  const int posicao = rs.AbsolutePosition();
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString d = FuncoesDiv::NuloTexto(rs.value("cf_docto"));
    if (!vistos.contains(d)) {
      vistos.insert(d);
      doctos << d;
    }
  }
  rs.setAbsolutePosition(posicao);
  for (const QVariantList& parte : db::PartesEmLista(cnnBanco, doctos)) {
    QVariantList valores{int(intEmpresa), int(intEstab)};
    const QString lista = db::EmLista(cnnBanco, QStringLiteral("a.cf_docto"), parte, QStringLiteral("varchar"), valores);
    db::Recordset l;
    if (!FuncoesDiv::abretabela(l,
                                QStringLiteral("select a.cf_docto, b.cpr_descricao, a.cff_forma from ") +
                                    FuncoesDiv::NomeTabela(QStringLiteral("clifor_fat")) + QStringLiteral(" a inner join ") +
                                    FuncoesDiv::NomeTabela(QStringLiteral("cond_pagto")) +
                                    QStringLiteral(" b on b.emp_codigo = a.emp_codigo and b.cpr_num = a.cpr_num"
                                                   " where a.emp_codigo = ? and a.est_codigo = ? and ") +
                                    lista,
                                cnnBanco, 1, valores))
      return {};
    for (; !l.Eof(); l.MoveNext()) {
      const QString d = FuncoesDiv::NuloTexto(l.value(0));
      if (!r.contains(d)) r.insert(d, {FuncoesDiv::NuloTexto(l.value(1)), FormaAbreviada(l.value(2))});
    }
  }
  return r;
}

}  // namespace Clientes
