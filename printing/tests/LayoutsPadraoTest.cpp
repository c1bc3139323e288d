// Each document once through the default layout a new installation receives.

#include "db/lib/Amostra.h"
#include "platform/ui/App.h"
#include "platform/vb/Cp1252.h"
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

VESK_DB_SUITE(ImpressaoPadraoTest);

}  // namespace
