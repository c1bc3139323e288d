// The consignment slip: the goods the customer still holds.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/layout/RotinaDocumento.h"
#include "platform/db/Recordset.h"
#include "printing/Argumentos.h"
#include "printing/ImpPedOrc.h"

namespace ImpPedOrc {

using namespace FuncoesDiv;

namespace {

// ImpconMat: 38 arguments.
const Posicao kArgumentosConsignacao[] = {
    {2, "itens", Forma::Recordset},
    {3, "cf_codigo"},
    {4, "con_compl"},
    {5, "cf_nome"},
    {6, "prod_codigo"},
    {7, "con_qtde"},
    {8, "prod_descr"},
    {9, "con_numero", Forma::Zeros, "6"},
    {10, "col_nome"},
    {11, "con_valor", Forma::Padrao, "###,###,##0.00"},
    {12, "con_data", Forma::Padrao, "dd/mm/yyyy", "  /  /    "},
    {13, "estabelecimento", Forma::Recordset},
    {34, nullptr, Forma::Recordset},
    {35, nullptr, Forma::Recordset},
    {36, nullptr, Forma::Recordset},
    {37, nullptr, Forma::Recordset},
    {38, nullptr, Forma::Recordset},
};

// An item is open while it is neither returned nor sold.
QString itemAberto(const QString& i) {
  return QStringLiteral("(%1.con_itemdev = 0 or %1.con_itemdev is null) and (%1.con_vendido = 0 or %1.con_vendido is null)")
      .arg(i);
}

}  // namespace

void ImprimeConsignacao(int numero, const QString& complemento, const QString& impressora) {
  RotinaDocumento r(Documento::Consignacao);
  r.Executa([&] {
    if (!r.Inicia(impressora)) return;
    r.PreenchendoCampos();
    db::Recordset itens;
    strSql = "select h.con_numero, h.con_compl, h.cf_docto, h.con_status, h.col_codigo, h.login_id, h.con_data, "
             "h.dat_alteracao, i.prod_codigo, i.con_item, i.con_qtde, i.con_vlunit, p.prod_descr, v.col_nome, "
             "c.cf_nome, c.cf_codigo, (select sum(x.con_qtde * x.con_vlunit) from" + NomeTabela("consig_item") +
             "x where x.emp_codigo = h.emp_codigo and x.est_codigo = h.est_codigo and x.con_numero = h.con_numero "
             "and x.con_compl = h.con_compl and " + itemAberto("x") + ") as con_valor from" +
             NomeTabela("consignacao") + "h," + NomeTabela("consig_item") + "i," + NomeTabela("produtos") + "p," +
             NomeTabela("colaboradores") + "v," + NomeTabela("clifor") +
             "c where h.emp_codigo = ? and h.est_codigo = ? and h.con_numero = ? and h.con_compl = ? and "
             "i.emp_codigo = h.emp_codigo and i.est_codigo = h.est_codigo and i.con_numero = h.con_numero and "
             "i.con_compl = h.con_compl and " + itemAberto("i") + " and p.prod_codigo = i.prod_codigo and "
             "v.emp_codigo = h.emp_codigo and v.col_codigo = h.col_codigo and c.cf_docto = h.cf_docto "
             "order by i.con_item";
    if (!abretabela(itens, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), numero, complemento})) return;
    if (itens.Eof()) return;
    db::Recordset estabelecimento;
    if (!r.LendoLayout(&estabelecimento)) return;
    const QVariantMap recordsets{{"itens", r.Recordset(itens)}, {"estabelecimento", r.Recordset(estabelecimento)}};
    QVariantList args = MontaArgumentos(38, std::begin(kArgumentosConsignacao), std::end(kArgumentosConsignacao),
                                        [&](const QString& nome) {
                                          const auto rs = recordsets.constFind(nome);
                                          return rs != recordsets.constEnd() ? *rs : itens.value(nome);
                                        });
    r.Imprime(r.ExecutaLayout(args));
  });
}

}  // namespace ImpPedOrc
