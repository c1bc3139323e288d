#include "reports/comissao/frmvenRelComisVend.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"
#include "reports/ListaVendedores.h"
#include "reports/comissao/CartasComissao.h"
#include "reports/comissao/ComissaoVendas.h"
#include "reports/comissao/acrComissaoVend.h"

using namespace FuncoesDiv;

frmvenRelComisVend::frmvenRelComisVend()
    : JanelaComissaoVendedor({QStringLiteral("frmvenRelComisVend"),
                       QStringLiteral("Relatório de Comissão por Vendedor"),
                       {{"optSintetico", "1"}, {"optAnalitico", "0"}}}) {
  auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
  tipo->setObjectName(QStringLiteral("Frame2"));
  optresumido = widgets::Opcao("optresumido", QStringLiteral("Resumido"), tipo);
  optSintetico = widgets::Opcao("optSintetico", QStringLiteral("Sintético"), tipo);
  optAnalitico = widgets::Opcao("optAnalitico", QStringLiteral("Analítico"), tipo);
  auto* lt = new QHBoxLayout(tipo);
  lt->addWidget(optresumido);
  lt->addWidget(optSintetico);
  lt->addWidget(optAnalitico);
  optresumido->setChecked(true);
  corpo->addWidget(tipo);
  PoeVendedores(true);
  cmdCartas = new QPushButton(QStringLiteral("Cartas"), this);
  cmdCartas->setObjectName(QStringLiteral("cmdCartas"));
  connect(cmdCartas, &QPushButton::clicked, this, &frmvenRelComisVend::cmdCartas_Click);
  corpo->addWidget(cmdCartas);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  cmdImprime->setToolTip(QStringLiteral("imprime"));
  PoeBotoes();
  Encadeia(cmbVendedor, cmdImprime);
  Encadeia(optSintetico, optAnalitico);
  Encadeia(optAnalitico, cmbVendedor);
  Carrega();
}

void frmvenRelComisVend::Executa() {
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando informações."));
  ui::screen().setMousePointer(ui::vbHourglass);
  try {
    const Comissao::Filtro f = Comissao::FiltroSessao(tdbPeriodoIni->text(), tdbPeriodoFin->text(), Vendedor());
    QVariantList valores;
    strSql = Comissao::SelecaoComissao(f, valores);
    // The detailed design reads the selection's rows; the summaries read only the work table,
    // which the server then fills from the selection itself.
    const bool analitico = optAnalitico->isChecked();
    int linhas = 0;
    if (analitico) {
      if (!AbreConsulta(valores)) {
        MensagemStatus(QString());
        ui::screen().setMousePointer(ui::vbDefault);
        return;
      }
      Comissao::PreencheSpool(adoRSRelatorio);
      linhas = adoRSRelatorio.RecordCount();
    } else {
      LembraConsulta(valores);
      if ((linhas = Comissao::GravaSpool(strSql, valores)) < 0) {
        MensagemStatus(QString());
        ui::screen().setMousePointer(ui::vbDefault);
        return;
      }
    }
    if (linhas == 0) {
      Comissao::SemRegistros();
      return;
    }
    if (analitico) adoRSRelatorio.MoveFirst();
    if (optSintetico->isChecked() || optresumido->isChecked()) {
      QVariantList v;
      strSql = optSintetico->isChecked() ? Comissao::FontePorDia(v) : Comissao::FontePorVendedor(v);
      if (!abretabela(adoRSRelatorio, strSql, cnnBanco, 0, v)) {
        MensagemStatus(QString());
        ui::screen().setMousePointer(ui::vbDefault);
        return;
      }
    }
    MensagemStatus(QString());
    ui::screen().setMousePointer(ui::vbDefault);
    if (optSintetico->isChecked())
      Mostra(acrComissaoVendSint::instancia(), this);
    else if (optAnalitico->isChecked())
      Mostra(acrComissaoVendAnal::instancia(), this);
    else
      Mostra(acrComissaoVendResu::instancia(), this);
  } catch (const std::exception& e) {
    if (Cancelado(e)) return;
    Comissao::SemRegistros();
  }
}

void frmvenRelComisVend::cmdCartas_Click() {
  MensagemStatus(QStringLiteral("Consistindo..."));
  strTitulo = perfil().tituloMensagens;
  if (!ConsistePeriodo() || !Consiste()) return;
  CartasComissao::Emite(tdbPeriodoIni->text(), tdbPeriodoFin->text(), Vendedor(), objectName());
}
