// The delivery protocol of a sale to be delivered.

#include "common/ClienteAnonimoSql.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/layout/RotinaDocumento.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"
#include "printing/Argumentos.h"
#include "printing/ImpPedOrc.h"

namespace ImpPedOrc {

using namespace FuncoesDiv;

namespace {

// ImpProtEnt: 37 arguments.
const Posicao kArgumentosEntrega[] = {
    {2, "ped_numero", Forma::Zeros, "6"},
    {3, "ped_compl", Forma::ComoGuardado},
    {4, "ent_data"},  // the date, and its time of day when it has one, as the runtime writes it
    {5, "cf_nome"},
    {6, "ent_ender"},
    {7, "ent_bairro"},
    {8, "ent_cidade"},
    {9, "ent_cep"},
    {10, "ent_vr_troco", Forma::Padrao, "#,##0.00", "0,00"},
    {11, "ent_observacao"},
    {12, "con_nome"},
    {13, "ped_total", Forma::Padrao, "#,##0.00", "0,00"},
    {15, "ent_fone"},
    {33, nullptr, Forma::Recordset},
    {34, nullptr, Forma::Recordset},
    {35, nullptr, Forma::Recordset},
    {36, nullptr, Forma::Recordset},
    {37, nullptr, Forma::Recordset},
};

}  // namespace

void ImprimeProtocoloEntrega(int numero, const QString& complemento, const QString& impressora) {
  RotinaDocumento r(Documento::Entrega);
  r.Executa([&] {
    if (!r.Inicia(impressora)) return;
    db::Recordset entrega;
    // The customer may have no register row: a consumer (the anonymous document, or none on
    // file) is named by the name typed on the order, when one was.
    strSql = "select e.ped_numero, e.ped_compl, e.ent_data, e.ent_ender, e.ent_bairro, e.ent_cidade, e.ent_cep, "
             "e.ent_fone, e.ent_vr_troco, e.ent_observacao, case when (c.cf_docto is null or p.cf_docto = '" +
             QString::fromLatin1(ClienteAnonimoSql::kDocumentoAnonimo) +
             "') and p.ped_cliente is not null then p.ped_cliente else c.cf_nome end as cf_nome, v.con_nome, "
             "p.ped_total from" +
             NomeTabela("entregas") + "e inner join" + NomeTabela("pedidos") +
             "p on p.emp_codigo = e.emp_codigo and p.est_codigo = e.est_codigo and p.ped_numero = e.ped_numero and "
             "p.ped_compl = e.ped_compl left join" + NomeTabela("clifor") + "c on c.cf_docto = p.cf_docto left join" +
             NomeTabela("conveniadas") +
             "v on v.con_codigo = p.con_codigo and v.con_cod_conv = p.con_cod_conv and v.con_web = p.con_web "
             "where e.emp_codigo = ? and e.est_codigo = ? and e.ped_numero = ? and e.ped_compl = ?";
    if (!abretabela(entrega, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), numero, complemento})) return;
    if (entrega.Eof()) return;
    QVariantList args = MontaArgumentos(37, std::begin(kArgumentosEntrega), std::end(kArgumentosEntrega),
                                        [&](const QString& nome) { return entrega.value(nome); });
    r.LendoLayout(nullptr);
    r.Imprime(r.ExecutaLayout(args));
  });
}

}  // namespace ImpPedOrc
