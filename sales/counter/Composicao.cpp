#include "sales/counter/Composicao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"
#include "sales/posting/RegrasVenda.h"

namespace RegrasVenda {

namespace {

QString composicaoMoeda(vb::Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("###,###,##0.00")); }
QString composicaoQtde(vb::Currency v) { return vb::Format(QVariant::fromValue(v), QStringLiteral("###,###,##0.000")); }

}  // namespace

bool MontaComposicao(const EntradaComposicao& e) {
  using namespace FuncoesDiv;
  using vb::Currency;
  auto& a = xaComposicao;
  a.ReDim(1, 0, 0, 18);
  MensagemStatus(QStringLiteral("Montando composição..."));
  const QString kit = e.kit.toUpper();
  db::Recordset rs;
  QVariantList valores{intEmpresa, intEstab};
  QString sql = QStringLiteral("select c.pc_codigo, c.pc_qtde, c.pc_porc, p.prod_descr, p.prod_pesoliq, p.prod_pesobruto, "
                               "p.prod_calcpeso, p.prod_unidade, d.dep_codigo") +
                (e.tabela ? QStringLiteral(", r.pre_valor") : QString()) + QStringLiteral(" from ") +
                NomeTabela("produtos_compostos") + QStringLiteral(" c inner join ") + NomeTabela("produtos") +
                QStringLiteral(" p on p.prod_codigo = c.pc_codigo inner join ") + NomeTabela("produtos_detalhe") +
                QStringLiteral(" d on d.prod_codigo = c.pc_codigo and d.emp_codigo = ? and d.est_codigo = ? "
                               "and d.prod_situacao = 'A'");
  if (e.tabela) {
    sql += QStringLiteral(" inner join ") + NomeTabela("precos") +
           QStringLiteral(" r on r.prod_codigo = c.pc_codigo and r.emp_codigo = d.emp_codigo and "
                          "r.est_codigo = d.est_codigo and r.tab_codigo = ?");
    valores << *e.tabela;
  }
  sql += QStringLiteral(" where c.prod_codigo = ? order by c.pc_codigo");
  valores << kit;
  if (!abretabela(rs, sql, cnnBanco, 1, valores)) return false;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QVariant qtde = rs.value("pc_qtde");
    const Currency q = qtde.isNull() ? e.quantidade * Num(rs.value("pc_porc")) / 100 : e.quantidade * Num(qtde);
    const Currency preco = e.tabela ? Num(rs.value("pre_valor")) : Currency();
    const Currency peso = Num(rs.value("prod_pesoliq")) * q;
    const int calcPeso = NuloNumero(rs.value("prod_calcpeso"));
    const Currency subtotal = calcPeso == 1 ? peso * preco : preco * q;
    const int l = a.AppendRow();
    a(l, 0) = NuloTexto(rs.value("pc_codigo")).toUpper();
    a(l, 1) = NuloTexto(rs.value("prod_descr")).toUpper();
    a(l, 2) = composicaoMoeda(preco);
    a(l, 3) = composicaoQtde(q);
    a(l, 4) = composicaoQtde(peso);
    a(l, 5) = composicaoMoeda(subtotal);
    a(l, 6) = composicaoMoeda(Currency());
    a(l, 7) = composicaoMoeda(subtotal);
    a(l, 8) = composicaoMoeda(Currency());
    a(l, 15) = composicaoQtde(Num(rs.value("prod_pesobruto")) * q);
    a(l, 16) = NuloTexto(rs.value("prod_unidade")).toLower();
    const QVariant dep = rs.value("dep_codigo");
    a(l, 17) = e.comissao ? e.comissao(a(l, 0).toString(), dep) : composicaoMoeda(Currency());
    a(l, 18) = calcPeso;
  }
  // The line total over the components in proportion to their subtotals (also the base).
  if (e.totalLinha) FechaComposicao(a, *e.totalLinha);
  db::Recordset imp;
  const QString sqlImp = QStringLiteral("select i.imp_icms, i.imp_aipi, i.imp_vipi, i.imp_iss from ") + NomeTabela("impostos") +
                         QStringLiteral(" i inner join ") + NomeTabela("clifor") +
                         QStringLiteral(" c on c.cf_ufent = i.imp_uf where i.emp_codigo = ? and i.prod_codigo = ? and "
                                        "c.cf_docto = ?");
  for (int l = 1; l <= a.UpperBound(1); ++l) {
    if (!abretabela(imp, sqlImp, cnnBanco, 1, {intEmpresa, a(l, 0).toString(), e.doctoCliente})) return false;
    const Currency base = Num(a(l, 8));
    if (imp.Eof()) {
      for (int c = 9; c <= 14; ++c) a(l, c) = composicaoMoeda(Currency());
      continue;
    }
    const Currency icms = Num(imp.value("imp_icms")), iss = e.iss ? Num(imp.value("imp_iss")) : Currency();
    a(l, 9) = composicaoMoeda(icms);
    a(l, 10) = composicaoMoeda(base * icms / 100);
    a(l, 11) = composicaoMoeda(Num(imp.value("imp_aipi")));
    a(l, 12) = composicaoMoeda(Num(imp.value("imp_vipi")));
    a(l, 13) = composicaoMoeda(iss);
    a(l, 14) = composicaoMoeda(base * iss / 100);
  }
  MensagemStatus(QString());
  return true;
}

}  // namespace RegrasVenda
