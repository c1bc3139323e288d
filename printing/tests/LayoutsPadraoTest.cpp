// Each document once through the default layout a new installation receives.

#include "db/lib/Amostra.h"
#include "platform/ui/App.h"
#include "platform/vb/Cp1252.h"
#include "common/layout/ControleScript.h"
#include "printing/ImpPedOrc.h"
#include "printing/tests/Fixture.h"

using printingtest::DocumentoTest;

namespace {

class ImpressaoPadraoTest : public DocumentoTest {
 protected:
  void SetUp() override {
    DocumentoTest::SetUp();
    if (IsSkipped()) return;
    Amostra::PreparaRaiz(root->parent());
    const char* padroes[][2] = {{"23", "pedido.sc$"}, {"24", "comprov.sc$"}, {"41", "promissoria.sc$"},
                                {"26", "consignacao.sc$"}, {"45", "Entrega.sc$"}};
    for (const auto& p : padroes) parametro(p[0], ui::App::Relative(QStringLiteral("../dados/") + p[1]));
    gravaVenda();
  }

  QString imprime(const std::function<void()>& documento) {
    QFile::remove(saida);
    documento();
    EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
    return vb::fromCp1252(impresso());
  }
};

void contem(const QString& texto, std::initializer_list<const char*> partes) {
  for (const char* parte : partes)
    EXPECT_TRUE(texto.simplified().contains(QLatin1String(parte))) << parte << "\n" << texto.toStdString();
}

TEST_P(ImpressaoPadraoTest, EachDocumentThroughItsDefaultLayout) {
  contem(imprime([] { ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 1, false); }),
         {"PEDIDO No 000042-A", "Cliente: 15 - Maria Jose da Silva", "Dipirona 500mg", "Medico: Dr. Paulo Souza"});
  contem(imprime([] { ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 2, false); }),
         {"COMPROVANTE DE VENDA", "No 000042-A", "Dinheiro"});
  cnnBanco.Execute("update pedidos set con_codigo = 1036, con_cod_conv = 1, con_web = 0");
  contem(imprime([] { ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 2, false); }),
         {"Convenio de funcionarios: 1036"});
  const QString notas = imprime([] { ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora); });
  contem(notas, {"NOTA PROMISSORIA No 000042-A 1/3", "NOTA PROMISSORIA No 000042-A 3/3", "Farmacia Modelo"});

  cnnBanco.Execute("insert into consignacao (emp_codigo, est_codigo, con_numero, con_compl, cf_docto, con_status, "
                   "col_codigo) values (1, 1, 7, 'C', '123.456.789-09', 'A', 7)");
  cnnBanco.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, "
                   "con_qtde, con_vlunit) values (1, 1, 7, 'C', 1, '789100', 2, 4.5)");
  contem(imprime([] { ImpPedOrc::ImprimeConsignacao(7, "C", layouttest::kImpressora); }),
         {"CONSIGNACAO No 000007-C", "Dipirona 500mg", "Valor: 9,00"});

  cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_data, ent_cidade, ent_cep, "
                   "ent_vr_troco) values (1, 1, 42, 'A', ?, 'Campinas', '13010-000', 50)",
                   {QDateTime(QDate(2026, 1, 15), QTime(14, 30))});
  contem(imprime([] { ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora); }),
         {"PROTOCOLO DE ENTREGA", "Venda No 000042-A", "Campinas - CEP 13010-000", "50,00"});
}

// Every default layout, the printing engine in the compiled form and on the parser's tree: the
// same text, byte for byte, and the same messages. Over the recorded sale, then over one with
// the customer typed at the counter (blank codes, nulls where the tables allow them), a line
// of an unknown product and a Null quantity, the receipt of a staff agreement.
TEST_P(ImpressaoPadraoTest, EachDocumentTheSameInBothForms) {
  cnnBanco.Execute("insert into consignacao (emp_codigo, est_codigo, con_numero, con_compl, cf_docto, con_status, "
                   "col_codigo) values (1, 1, 7, 'C', '123.456.789-09', 'A', 7)");
  cnnBanco.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, "
                   "con_qtde, con_vlunit) values (1, 1, 7, 'C', 1, '789100', 2, 4.5)");
  cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_data, ent_cidade, ent_cep, "
                   "ent_vr_troco) values (1, 1, 42, 'A', ?, 'São José dos Campos', '13010-000', null)",
                   {QDateTime(QDate(2026, 1, 15), QTime(14, 30))});
  using Form = script::ScriptControl::Form;
  // Each document's text, the first message shown when there is one.
  auto todos = [&](Form forma) {
    ImpPedOrc::MotorAtivo().SetForm(forma);
    QStringList textos;
    auto um = [&](const std::function<void()>& documento) {
      QFile::remove(saida);
      const qsizetype antes = msgs().shown.size();
      documento();
      textos << vb::fromCp1252(impresso());
      if (msgs().shown.size() > antes) textos << msgs().shown[antes].text;
    };
    um([] { ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 1, false); });
    um([] { ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 2, false); });
    um([] { ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora); });
    um([] { ImpPedOrc::ImprimeConsignacao(7, "C", layouttest::kImpressora); });
    um([] { ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora); });
    return textos;
  };
  auto compara = [&] {
    const QStringList compilado = todos(Form::Compiled), arvore = todos(Form::Tree);
    ASSERT_EQ(compilado.size(), arvore.size());
    for (qsizetype i = 0; i < compilado.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(arvore[i].isEmpty());
      EXPECT_EQ(compilado[i], arvore[i]);
    }
  };
  compara();
  cnnBanco.Execute("update pedidos set ped_cliente = 'José Balcão', ped_cnpj = null, ped_endereco = 'Av. Um', "
                   "ped_cep = null, ped_cidade = 'Itu', ped_uf = 'SP', ped_obs = null, med_crm = '', ped_auxiliar = null, "
                   "con_codigo = 1050, con_cod_conv = 5, con_web = 0");
  // a staff agreement: the receipt through the agreement's layout beside the receipt's
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_cod_conv, con_web, con_nome) values (1050, 5, 0, 'Funcionários')");
  cnnBanco.Execute("update clifor set cf_codigo = '', cf_apelido = null, cf_fone = null, cf_bairroent = ''");
  cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                   "item_qtde, item_vlunit, item_total, col_codigo, item_descr) values (1, 1, 42, 'A', 4, '7891234567895', "
                   "null, 3.99, null, 7, 'Ção genérico')");
  compara();
  ImpPedOrc::MotorAtivo().SetForm(script::ScriptControl::DefaultForm());
}

VESK_DB_SUITE(ImpressaoPadraoTest);

}  // namespace
