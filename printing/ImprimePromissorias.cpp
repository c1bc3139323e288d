// The promissory notes of a sale: one document per instalment the customer owes.

#include "common/Extenso.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/layout/RotinaDocumento.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "printing/Argumentos.h"
#include "printing/ImpPedOrc.h"
#include "printing/LeituraPedido.h"

namespace ImpPedOrc {

using namespace FuncoesDiv;

namespace {

// ImpPOMat of the promissory notes: 60 arguments, those of the order the same on every note:
// the order's own (LeituraPedido::Cabecalho, the customer's document as stored) and these
const Posicao kArgumentosNotaPedido[] = {
    {9, "docto", Forma::ComoGuardado},
    {21, "cf_codigo"},
    {22, "ped_auxiliar"},
    {23, "ped_emissao", Forma::Padrao, LeituraPedido::kData, LeituraPedido::kSemData},
    {24, "ped_obs", Forma::Observacao},
    {25, "cf_bairroent"},
    {26, "ped_formapagto", Forma::Zeros, "1"},
    {27, "cpr_descricao"},
    {28, "ped_natoper", Forma::ComoGuardado},
    {29, "no_descr", Forma::ComoGuardado},
    {30, "ped_rom_ent", Forma::Romaneio},
    {31, "cf_apelido"},
    {32, "emp_fantasia", Forma::ComoGuardado},
    {33, "emp_cgc", Forma::ComoGuardado},
    {56, nullptr, Forma::Recordset},
    {57, nullptr, Forma::Recordset},
    {58, nullptr, Forma::Recordset},
    {59, nullptr, Forma::Recordset},
    {60, nullptr, Forma::Recordset},
};
// and those of the note.
const Posicao kArgumentosNota[] = {
    {17, "parc_vencto", Forma::Valor},
    {18, "parc_valor", Forma::ComoGuardado},
    {19, "valor_extenso"},
    {20, "vencto_extenso"},
    {34, "nota"},
    {35, "estabelecimento", Forma::Recordset},
};

// The amount in words, in capitals, closed by ")"; the unit names as the parameters hold
// them on the day of printing.
QString valorPorExtenso(const QVariant& valor) {
  const QString singular = Param::LeParametro(Param::MoedaSingular, true);
  const QString plural = Param::LeParametro(Param::MoedaPlural, true);
  const double v = vb::CDbl(valor);
  return Extenso::ValorExtenso(vb::Format(v, QStringLiteral("########0.00")), true, singular, plural,
                               QStringLiteral("centavo"), QStringLiteral("centavos"), v)
             .toUpper() +
         QLatin1Char(')');
}

// "Quinze De Fevereiro De Dois Mil e Vinte e Seis": day and year from the "dd/mm/yyyy" form.
QString vencimentoPorExtenso(const QVariant& vencimento) {
  if (vb::IsNull(vencimento)) throw vb::Error(vb::ErrInvalidUseOfNull, QStringLiteral("Uso inválido de Null"));
  const QString texto = vb::Format(vencimento, QStringLiteral("dd/mm/yyyy"));
  return Extenso::NumeroExtenso(texto.mid(0, 2).toLongLong(), true) + QStringLiteral(" De ") +
         NomeMes(vb::CDate(vencimento).date()) + QStringLiteral(" De ") +
         Extenso::NumeroExtenso(texto.mid(6, 4).toLongLong(), true);
}

}  // namespace

void ImprimePromissorias(int numero, const QString& complemento, const QString& impressora) {
  RotinaDocumento r(Documento::Promissorias);
  r.Executa([&] {
    if (!r.Inicia(impressora)) return;
    r.PreenchendoCampos();
    db::Recordset pedido;
    if (!LeituraPedido::Abre(pedido, numero, complemento)) return;

    MensagemStatus(QStringLiteral("Montando seção da empresa"));
    strSql = "select * from" + NomeTabela("empresa") + "where emp_codigo = ?";
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
    const bool semEmpresa = adoRSAux2.Eof();
    const QVariant fantasia = semEmpresa ? QVariant(QString()) : adoRSAux2.value("emp_fantasia");
    const QVariant cgc = semEmpresa ? QVariant(QString()) : adoRSAux2.value("emp_cgc");

    MensagemStatus(QStringLiteral("Montando seção Parcelas..."));
    db::Recordset parcelas;
    // by due date, then number: the notes of one sale always come in the same order
    strSql = "select * from" + NomeTabela("pedidos_parcelas") +
             "where emp_codigo = ? and est_codigo = ? and ped_compl = ? and ped_numero = ? and parc_condicao = ?"
             " order by parc_vencto, parc_numero";
    if (!abretabela(parcelas, strSql, cnnBanco, 1,
                    {int(intEmpresa), int(intEstab), complemento, numero, QStringLiteral("000000001")}))
      return;
    const int notas = parcelas.RecordCount();
    const Fonte doPedidoFonte = [&](const QString& nome) -> QVariant {
      if (nome == QLatin1String("emp_fantasia")) return fantasia;
      if (nome == QLatin1String("emp_cgc")) return cgc;
      return LeituraPedido::Campo(pedido, nome);
    };
    const std::span<const Posicao> cabecalho = LeituraPedido::Cabecalho();
    QVariantList doPedido = MontaArgumentos(60, cabecalho.data(), cabecalho.data() + cabecalho.size(), doPedidoFonte);
    PreencheArgumentos(doPedido, std::begin(kArgumentosNotaPedido), std::end(kArgumentosNotaPedido), doPedidoFonte);
    for (int nota = 1; !parcelas.Eof(); ++nota, parcelas.MoveNext()) {
      const QVariant vencimento = parcelas.value("parc_vencto");
      const QVariant valor = parcelas.value("parc_valor");
      QVariantMap daNota{
          {"parc_vencto", vencimento},
          {"parc_valor", valor},
          {"valor_extenso", valorPorExtenso(valor)},
          {"vencto_extenso", vencimentoPorExtenso(vencimento)},
          {"nota", QString::number(nota) + '/' + QString::number(notas)},
      };
      db::Recordset estabelecimento;
      if (!r.LendoLayout(&estabelecimento)) return;
      daNota.insert("estabelecimento", r.Recordset(estabelecimento));
      QVariantList args = doPedido;
      PreencheArgumentos(args, std::begin(kArgumentosNota), std::end(kArgumentosNota),
                         [&](const QString& nome) { return daNota.value(nome); });
      r.Imprime(r.ExecutaLayout(args));
    }
  });
}

}  // namespace ImpPedOrc
