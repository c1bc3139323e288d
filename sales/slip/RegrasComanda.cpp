#include "sales/slip/RegrasComanda.h"

#include "platform/settings/Settings.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "sales/slip/EstadoComanda.h"

#include <algorithm>
#include <iterator>

namespace RegrasComanda {

using namespace Comanda;
using RegrasVenda::Num;

namespace {

Currency comandaCem(Currency a, Currency b) { return a * b / 100; }

// Cells of the line that the arithmetic writes, back to their texts.
void comandaFormataLinha(xarray::XArray& a, int r) {
  for (int c : {ItSubtotal, ItAjusteValor, ItTotal, ItBaseIcms, ItValorIcms, ItValorIpi, ItValorIss})
    a(r, c) = TextoMoeda(Num(a(r, c)));
}

// The totals read the texts of every line again at each change; a text already read is not
// parsed again (Num of a text depends on the text alone).
Currency comandaNumTotais(const QVariant& v) {
  if (v.typeId() != QMetaType::QString) return Num(v);
  thread_local QHash<QString, Currency> lidos;
  const QString& t = *static_cast<const QString*>(v.constData());
  if (const auto it = lidos.constFind(t); it != lidos.cend()) return *it;
  const Currency c = Num(v);
  if (lidos.size() >= 4096) lidos.clear();
  lidos.insert(t, c);
  return c;
}

}  // namespace

// ---- Configuration

QString RecusaSemSeparador(const QString& parametro, const QString& valor) {
  return QStringLiteral("O parâmetro %1 (\"%2\") não tem o \";\" que separa suas duas partes. Corrija-o nos "
                        "parâmetros do sistema.")
      .arg(parametro, valor);
}

QString LeTiposParcela(const QStringList& valores, xarray::XArray& tipos) {
  tipos.ReDim(1, 0, 0, 2);
  for (int n = 1; n <= valores.size() && n <= 4; ++n) {
    const QString& v = valores[n - 1];
    if (v.isEmpty()) continue;
    const int i = v.indexOf(QLatin1Char(';'));
    if (i < 0) {
      tipos.ReDim(1, 0, 0, 2);
      return RecusaSemSeparador(QStringLiteral("6/\"%1\"").arg(13 + n), v);
    }
    const int r = tipos.AppendRow();
    tipos(r, 0) = v.left(i);
    tipos(r, 1) = v.mid(i + 1, 1);
    tipos(r, 2) = CodigoTipoParcela(n);
  }
  return {};
}

QList<std::pair<QString, QString>> TraducaoCondicao(const xarray::XArray& tipos) {
  QList<std::pair<QString, QString>> r;
  for (const char* d : {"1", "2", "3", "4"}) {
    for (int l = tipos.LowerBound(1); l <= tipos.UpperBound(1); ++l)
      if (tipos(l, 1).toString() == QLatin1String(d)) {
        r.append({tipos(l, 2).toString(), tipos(l, 0).toString()});
        break;
      }
  }
  return r;
}

std::optional<Natureza> LeNatureza(const QString& valor) {
  const int i = valor.indexOf(QLatin1Char(';'));
  if (i < 0) return std::nullopt;
  return Natureza{valor.left(i), valor.mid(i + 1)};
}

// ---- Texts

QString TextoMoeda(Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("###,###,##0.00")); }
QString TextoQtde(Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("###,###,##0.000")); }
QString TextoPercentual(Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("#######0.00")); }

bool Devolvida(const xarray::XArray& a, int r) { return Num(a(r, ItDevolvido)) == Currency(1); }

// ---- Line arithmetic

namespace {
// Whether the line sells its net weight by its own rule (and has one), as the printer sells it.
bool comandaPorPeso(const xarray::XArray& a, int r) { return RegrasVenda::PesoDaLinha(a, r, ItPorPeso); }
}  // namespace

Currency Vendido(const xarray::XArray& a, int r) { return Num(a(r, comandaPorPeso(a, r) ? ItPesoLiq : ItQtde)); }

void CalculaItem(xarray::XArray& a, int r, int coluna) {
  const Currency subtotal = RegrasVenda::ValorItem(Num(a(r, ItUnitario)), Vendido(a, r));
  a(r, ItSubtotal) = subtotal;
  if (coluna == ItAjusteValor) {
    a(r, ItAjustePerc) = TextoPercentual(
        subtotal.isZero() ? Currency() : (Num(a(r, ItAjusteValor)) * 100 / subtotal.toDouble()).round(2, vb::Rounding::HalfEven));
  } else {
    const Currency pct = Num(a(r, ItAjustePerc)).round(2, vb::Rounding::HalfAwayFromZero);
    a(r, ItAjustePerc) = TextoPercentual(pct);
    a(r, ItAjusteValor) = comandaCem(pct, subtotal);
  }
  RegrasVenda::CalculaItem(a, r, comandaPorPeso(a, r));
  comandaFormataLinha(a, r);
}

void PreencheAjuste(xarray::XArray& a, int r, Currency subtotal, Currency q) {
  a(r, ItAjustePerc) = TextoPercentual(q);
  const Currency ajuste = comandaCem(subtotal, q).round(2, vb::Rounding::HalfEven);
  a(r, ItAjusteValor) = TextoMoeda(ajuste);
  a(r, ItTotal) = TextoMoeda(subtotal + ajuste);
}

void PreencheImposto(xarray::XArray& a, int r, const RegrasVenda::ImpostoLinha& t) {
  a(r, ItAliqIcms) = TextoMoeda(t.aliqIcms);
  a(r, ItRedIcms) = TextoMoeda(t.redIcms);
  a(r, ItSitTrib) = t.sitTrib;
  a(r, ItAliqIpi) = TextoMoeda(t.aliqIpi);
  a(r, ItValorIpi) = TextoMoeda(t.valorIpi);
  a(r, ItClasFisc) = t.clasFiscal;
  const Currency total = Num(a(r, ItTotal));
  const Currency base = t.aliqIcms.isZero() ? Currency() : total - comandaCem(total, t.redIcms);
  a(r, ItBaseIcms) = TextoMoeda(base);
  a(r, ItValorIcms) = TextoMoeda(comandaCem(base, t.aliqIcms));
}

// ---- Repeated product

QList<int> LinhasDoProduto(const xarray::XArray& a, const QString& codigo, bool devolvida) {
  QList<int> r;
  const QString c = codigo.toUpper();
  for (int l = a.LowerBound(1); l <= a.UpperBound(1); ++l)
    if (a(l, ItCodigo).toString().toUpper() == c && Devolvida(a, l) == devolvida) r << l;
  return r;
}

Currency QtdeDoProduto(const xarray::XArray& a, const QString& codigo) {
  Currency s;
  const QString c = codigo.toUpper();
  for (int l = a.LowerBound(1); l <= a.UpperBound(1); ++l)
    if (a(l, ItCodigo).toString().toUpper() == c) s += Num(a(l, ItQtde));
  return s;
}

void SomaQtde(xarray::XArray& a, int r, Currency qtde, const QString& descontoGeral) {
  const Currency antes = Num(a(r, ItQtde));
  const Currency q = antes + qtde;
  a(r, ItQtde) = TextoQtde(q);
  // A line sold by weight weighs its pieces: the weights grow with them.
  if (comandaPorPeso(a, r)) {
    RegrasVenda::ReescalaPesos(a, r, ItPesoLiq, ItPesoBruto, q, antes);
    a(r, ItPesoLiq) = TextoQtde(Num(a(r, ItPesoLiq)));
    a(r, ItPesoBruto) = TextoQtde(Num(a(r, ItPesoBruto)));
  }
  const Currency subtotal = RegrasVenda::ValorItem(Num(a(r, ItUnitario)), Vendido(a, r));
  if (const auto g = vb::parseNumber(descontoGeral.trimmed()); g && *g != 0) a(r, ItAjustePerc) = descontoGeral;
  // The grown line's adjustment and total are taken to the cent by the line rule; its taxes follow the total.
  a(r, ItAjusteValor) = comandaCem(subtotal, Num(a(r, ItAjustePerc)));
  RegrasVenda::CalculaItem(a, r, comandaPorPeso(a, r));
}

// ---- Totals and footer

Totais CalculaTotais(const xarray::XArray& a) {
  Totais t;
  for (int l = a.LowerBound(1); l <= a.UpperBound(1); ++l) {
    if (Devolvida(a, l)) {
      t.devolvido += comandaNumTotais(a(l, ItTotal));
    } else {
      t.subtotal += comandaNumTotais(a(l, ItTotal));
      t.ajustesItens += comandaNumTotais(a(l, ItAjusteValor));
    }
  }
  return t;
}

Currency Economia(const Totais& t, Currency ajusteGeral) { return -(t.ajustesItens + ajusteGeral); }

QHash<int, QString> Rodape(const xarray::XArray& a) {
  static constexpr int colunas[] = {ItQtde,     ItPesoLiq,   ItSubtotal, ItAjusteValor, ItTotal,
                                    ItBaseIcms, ItValorIcms, ItValorIpi, ItValorIss,    ItPesoBruto};
  constexpr int n = int(std::size(colunas));
  Currency somas[n];
  for (int l = a.LowerBound(1); l <= a.UpperBound(1); ++l) {
    const bool devolvida = Devolvida(a, l);
    for (int i = 0; i < n; ++i) {
      if (devolvida) somas[i] -= comandaNumTotais(a(l, colunas[i]));
      else somas[i] += comandaNumTotais(a(l, colunas[i]));
    }
  }
  QHash<int, QString> r;
  r.insert(ItCodigo, QStringLiteral("Totais: "));
  for (int i = 0; i < n; ++i) {
    const int c = colunas[i];
    const bool qtde = c == ItQtde || c == ItPesoLiq || c == ItPesoBruto;
    r.insert(c, qtde ? TextoQtde(somas[i]) : TextoMoeda(somas[i]));
  }
  return r;
}

// ---- Discount rules

std::optional<Currency> DescontoFixoConvenio(int convenio, int departamento) {
  if (convenio != 390 && convenio != 408) return std::nullopt;
  if (departamento == 1) return Currency(8);
  if (departamento == 2 || departamento == 3) return Currency(20);
  return std::nullopt;
}

Currency PercentualDaLinha(Currency ajuste, Currency subtotal) {
  if (subtotal.isZero()) return {};
  return ajuste * 100 / subtotal.toDouble();
}

RegrasVenda::ResultadoDesconto DescontoGeral(xarray::XArray& a, Currency g,
                                             const std::function<std::optional<Currency>(int)>& teto) {
  QList<int> feitas;
  const auto r = RegrasVenda::DescontoGeral(
      a, g,
      [&](int l) {
        auto t = teto(l);
        if (t) feitas << l;
        return t;
      },
      [&](int l) { return comandaPorPeso(a, l); });
  for (int l : feitas) {
    a(l, ItAjustePerc) = TextoPercentual(g);
    comandaFormataLinha(a, l);
  }
  return r;
}

// ---- Look

std::optional<QColor> CorDoTexto(const QString& texto) {
  bool ok = false;
  const qlonglong v = texto.trimmed().toLongLong(&ok);
  if (!ok || v < 0 || v > 0xFFFFFF) return std::nullopt;
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString Configuracao(const QList<std::pair<QString, QString>>& secao, const QString& nome, const QString& padrao) {
  for (const auto& [k, v] : secao)
    if (k.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return padrao;
}

void GravaConfiguracao(const QString& app, const QString& secao, const QString& nome, const QString& valor) {
  for (const auto& [k, v] : settings::GetAllSettings(app, secao))
    if (k != nome && k.compare(nome, Qt::CaseInsensitive) == 0) settings::DeleteSetting(app, secao, k);
  settings::SaveSetting(app, secao, nome, valor);
}

const QList<ElementoCor>& ElementosCor() {
  static const QList<ElementoCor> t = {
      {"fraObs", true, true, false},          {"fraTeclas_Atalho", true, true, false},
      {"fraComanda", true, true, false},      {"fraProd", true, true, false},
      {"fraVenda", true, true, false},        {"fraValores", true, true, false},
      {"frmPagto", true, true, false},        {"frmEspecie", true, true, false},
      {"chkDevolvido", true, true, false},    {"chkEntrega", true, true, false},
      {"tdbEconomia", true, true, true},      {"tdbTroco", true, true, true},
      {"lblComanda", true, true, false},      {"lblNomeComanda", true, true, true},
      {"lblSerie", true, true, false},        {"lblVend", true, true, false},
      {"lblEmpresa", true, true, false},      {"lblCliente", true, true, false},
      {"lblTabela", true, true, false},       {"lblQtde", true, true, false},
      {"lblPreco", true, true, false},        {"lblProdutos", true, true, false},
      {"lblAjuste", true, true, false},       {"lblVendExt", true, true, false},
      {"lblSubtotal", true, true, false},     {"lblAjus", true, true, false},
      {"lblDevol", true, true, false},        {"lblTotal", true, true, false},
      {"lblEconomia", true, true, true},      {"lblCondi", true, true, false},
      {"lblDocto", true, true, false},        {"lblEspec", true, true, false},
      {"lblValor", true, true, false},        {"lblTroco", true, true, true},
      {"lblMensagem1", true, true, false},    {"lblMensagem2", true, true, false},
      {"lblObs", true, true, false},          {"lblF1", false, true, false},
      {"lblF3", false, true, false},          {"lblF6", false, true, false},
      {"lblF7", false, true, false},          {"lblF11", false, true, false},
      {"lblF12", false, true, false},         {"lblIns", false, true, false},
      {"lblMens1", false, true, false},       {"lblMens2", false, true, false},
  };
  return t;
}

QString TituloTela(const QString& modo, const QList<std::pair<QString, QString>>& secao) {
  QString texto = modo == QLatin1String("C")   ? QStringLiteral("Venda - Cupom Fiscal")
                  : modo == QLatin1String("T") ? QStringLiteral("Venda - Transferência")
                                               : QStringLiteral("Venda - Orçamento");
  return texto + QStringLiteral(" -> ") + Configuracao(secao, QStringLiteral("titulo"), texto);
}

void PassoMarquee(qint32& pos1, qint32& pos2, qint32 larguraRotulo, qint32 larguraJanela) {
  pos1 -= 15;
  if (pos1 < 0) pos2 -= 15;
  if (pos1 < -larguraRotulo) {
    pos1 = pos2;
    pos2 = larguraJanela + 30;
  }
  // While both move, a message wider than the window: the copy behind keeps its distance from
  // the one in front (a copy still waiting lies past the right edge).
  if (pos1 < 0) pos2 = std::max(pos2, pos1 + larguraRotulo + 30);
}

bool EmpresaCalcTrevalo(int empresa) { return empresa == 1 || empresa == 2 || empresa == 5 || empresa == 7; }

// ---- Instalment plan

RegrasPagamento::OpcoesPlano OpcoesPlano(bool entrega) {
  return {std::nullopt, entrega ? kParcelaContraEntrega : QString()};
}

QDate DiaDoMes(int ano, int mes, int dia) {
  const QDate primeiro(ano, mes, 1);
  return QDate(ano, mes, qBound(1, dia, primeiro.daysInMonth()));
}

QDate PrimeiroVencimentoConvenio(const QDate& venda, int fechamento, int vencimento) {
  const QDate mes = QDate(venda.year(), venda.month(), 1).addMonths(venda.day() > fechamento ? 2 : 1);
  return DiaDoMes(mes.year(), mes.month(), vencimento);
}

void PlanoConvenio(xarray::XArray& plano, Currency total, int n, const QDate& venda, int fechamento, int vencimento) {
  plano.ReDim(1, 0, 0, 3);
  const QDate primeiro = PrimeiroVencimentoConvenio(venda, fechamento, vencimento);
  const int parcelas = qMax(1, n);
  const Currency parte = n > 0 ? RegrasPagamento::DivideCentavos(total, n) : total;
  Currency soma;
  for (int i = 1; i <= parcelas; ++i) {
    const QDate mes = QDate(primeiro.year(), primeiro.month(), 1).addMonths(i - 1);
    const QString texto = TextoMoeda(i == parcelas ? total - soma : parte);
    soma += Num(texto);
    const int l = plano.AppendRow();
    plano(l, 0) = QString::number(i);
    plano(l, 1) = DiaDoMes(mes.year(), mes.month(), vencimento).toString(QStringLiteral("dd/MM/yyyy"));
    plano(l, 2) = texto;
    plano(l, 3) = kParcelaCartao;
  }
}

}  // namespace RegrasComanda
