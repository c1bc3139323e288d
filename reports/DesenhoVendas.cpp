#include "reports/DesenhoVendas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/report/Section.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace relatorios {

namespace {
bool nuloRel(const QVariant& v) { return !v.isValid() || v.isNull(); }

QDate comoDataRel(const QVariant& v) {
  if (nuloRel(v)) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString t = v.toString().trimmed();
  QDateTime d = QDateTime::fromString(t.left(19), Qt::ISODate);
  if (!d.isValid()) d = QDateTime::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) d = QDateTime::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  return d.date();
}
}  // namespace

namespace {
// The key of the rows that lack one: a value no column holds.
const QVariant& ValorSemChave() {
  static const QVariant v(QStringLiteral("\x01sem chave"));
  return v;
}
}  // namespace

void PassoGrupos::Inicia() { Reinicia(0); }

void PassoGrupos::Reinicia(int nivel) {
  for (size_t i = size_t(nivel); i < niveis_.size(); ++i) niveis_[i]->setGroupValue(QVariant());
}

bool PassoGrupos::Novo(int nivel, const QVariant& chave) {
  const QVariant& valor = SemChave(chave) ? ValorSemChave() : chave;
  report::Section* s = niveis_[size_t(nivel)];
  const QVariant& atual = s->groupValue();
  if (atual.isValid() && atual == valor) return false;
  s->setGroupValue(valor);
  Reinicia(nivel + 1);
  return true;
}

bool SemChave(const QVariant& chave) {
  if (nuloRel(chave)) return true;
  return chave.typeId() == QMetaType::QString && chave.toString().trimmed().isEmpty();
}

QString TituloGrupo(const QVariant& chave, const QString& texto, const QString& semChave) {
  return SemChave(chave) ? semChave : texto;
}

QString TituloVendedor(const QVariant& codigo, const QVariant& nome) {
  return TituloGrupo(codigo, Texto(codigo).trimmed() + QStringLiteral(" - ") + Texto(nome), QStringLiteral("Sem vendedor"));
}

QString OrdemChave(const QString& coluna, bool texto) {
  if (!texto) return QStringLiteral("case when %1 is null then 1 else 0 end, %1").arg(coluna);
  return QStringLiteral("case when trim(coalesce(%1, '')) = '' then 1 else 0 end, coalesce(%1, '')").arg(coluna);
}

QString ChaveTexto(const QString& coluna) { return QStringLiteral("coalesce(%1, '')").arg(coluna); }

QString TextoPeriodo(const JanelaPeriodo& janela) {
  return QStringLiteral("Período entre ") + janela.PeriodoIni() + QStringLiteral(" e ") + janela.PeriodoFin();
}

QString Texto(const QVariant& valor) { return FuncoesDiv::NuloTexto(valor); }

double Valor(const QVariant& valor) {
  double d = 0;
  if (valor.typeId() == QMetaType::QString) {
    // PostgreSQL hands numeric columns over as text with a decimal point.
    bool ok = false;
    d = valor.toString().toDouble(&ok);
    if (!ok) d = vb::CDbl(valor);
  } else if (!nuloRel(valor)) {
    d = vb::CDbl(valor);
  }
  return Arredonda(d);
}

double Arredonda(double valor, int casas) {
  if (!std::isfinite(valor) || casas < 0 || casas > 8) return valor;
  // The decimal of nine places, exact as text, and then the one rounding on it.
  const QString texto = QString::number(std::fabs(valor), 'f', 9);
  const int ponto = int(texto.indexOf(QLatin1Char('.')));
  const QString inteiro = texto.left(ponto), fracao = texto.mid(ponto + 1);
  bool ok = false;
  qint64 n = (inteiro + fracao.left(casas)).toLongLong(&ok);
  if (!ok) return valor;  // beyond any amount: as it stands
  if (fracao.at(casas) >= QLatin1Char('5')) ++n;
  const double r = double(n) / std::pow(10.0, casas);
  return valor < 0 ? -r : r;
}

QString DuasCasas(const QVariant& valor) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Valor(valor), 'f', 2);
}

QString TextoData(const QVariant& valor) {
  const QDate d = comoDataRel(valor);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString TextoMes(const QVariant& valor) {
  const QDate d = comoDataRel(valor);
  return d.isValid() ? d.toString(QStringLiteral("MM/yyyy")) : QString();
}

QVariant ChaveMes(const QVariant& valor) {
  const QDate d = comoDataRel(valor);
  if (!d.isValid()) return {};
  return QStringLiteral(" %1 %2").arg(d.month()).arg(d.year());
}

QString TextoDocumento(const QVariant& numero, const QVariant& complemento) {
  const QString c = FuncoesDiv::NuloTexto(complemento).trimmed();
  return FuncoesDiv::NuloTexto(numero) + (c.isEmpty() ? QString() : QStringLiteral("/") + c);
}

QString TextoCliente(const QVariant& codigo, const QVariant& nome) {
  const QString c = FuncoesDiv::NuloTexto(codigo).trimmed();
  const QString n = FuncoesDiv::NuloTexto(nome);
  return c.isEmpty() ? n : c + QStringLiteral(" - ") + n;
}

bool MostraNotaFiscal() {
  return FuncoesDiv::LeParametro(6, QStringLiteral("02"), false, QString()) == QLatin1String("N");
}

QString Condicoes(const CondicaoVenda& c, QVariantList& valores) {
  const QString& a = c.pedidos;
  const QString& n = c.natureza;
  const QString data = c.colunaData.isEmpty() ? a + QStringLiteral(".ped_emissao") : c.colunaData;
  QString s = QStringLiteral(" %1.emp_codigo = ? and %1.est_codigo = ? and %2 between ? and ?").arg(a, data);
  valores << int(intEmpresa) << int(intEstab) << FuncoesDiv::DataValor(c.ini) << FuncoesDiv::DataValor(c.fin);
  s += QStringLiteral(" and %1.emp_codigo = %2.emp_codigo and %1.ped_natoper = %2.no_codigo and %1.ped_nocomp = %2.no_comp")
           .arg(a, n);
  if (c.soVendas) {
    s += QStringLiteral(" and %1.ped_tipo = ?").arg(a);
    valores << QStringLiteral("S");
  }
  if (c.soRelatorios) {
    s += QStringLiteral(" and %1.no_relatorios = ?").arg(n);
    valores << 1;
  }
  return s;
}

QString PedidosPrimeiro(std::initializer_list<std::pair<const char*, const char*>> juntas, const QString& pedidos) {
  QString s = FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) + pedidos;
  for (const auto& [tabela, apelido] : juntas)
    s += QStringLiteral(" cross join") + FuncoesDiv::NomeTabela(QString::fromLatin1(tabela)) + QString::fromLatin1(apelido);
  return s + u' ';
}

}  // namespace relatorios
