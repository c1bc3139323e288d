#pragma once
// The frame of a document routine of the printing module: a document read from the
// database into a fixed list of arguments, a layout procedure run over them, and its text
// sent raw to the printer the caller names.
//
// A routine builds a RotinaDocumento for its document and runs its own steps inside
// Executa:
//
//   RotinaDocumento r(Documento::Consignacao);
//   r.Executa([&] {
//     if (!r.Inicia(impressora)) return;          // steps 1 to 3
//     r.PreenchendoCampos();                      // step 4: its queries; a false abretabela: return
//     db::Recordset est;
//     if (!r.LendoLayout(&est)) return;           // step 5
//     QVariantList a{QVariant(), r.Recordset(itens), ...};
//     RotinaDocumento::AcrescentaReservas(a);
//     r.Imprime(r.ExecutaLayout(a));              // steps 6 and 7
//   });                                           // step 8 on every end
//
// Every end of Executa closes the printer channel and restores the default status text and
// mouse pointer. The documents with an error trap log any failure under
// "imppedord.imppomat", show the trap's message and return normally; the delivery protocol
// hands its failures to the caller.

#include <QString>
#include "common/ParamKey.h"
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Recordset;
}
namespace script {
class RecordsetObject;
}

namespace ImpPedOrc {

enum class Documento { Pedido, Comprovante, Promissorias, Consignacao, Entrega };

// What each document kind gives the frame.
struct DadosDocumento {
  Param::ParamKey parametro;  // the layout path
  QString procedimento;      // the layout's procedure
  QString nomeSpooler;       // the spooler's document name
  QString semLayout;         // message of a missing layout file
  QString tituloImpressora;  // title of the refused-printer message
  bool preencheCampos;       // shows "Preenchendo campos..."
  bool estabelecimento;      // passes the establishment row
  bool trataErros;           // has the error trap
};
const DadosDocumento& Dados(Documento d);

class RotinaDocumento {
 public:
  static constexpr int TextosReserva = 20;
  static constexpr int RecordsetsReserva = 5;

  explicit RotinaDocumento(Documento d);
  ~RotinaDocumento();
  RotinaDocumento(const RotinaDocumento&) = delete;
  RotinaDocumento& operator=(const RotinaDocumento&) = delete;

  const DadosDocumento& dados() const { return *dados_; }

  // Runs the routine's steps, then step 8; failures as the document's kind handles them.
  void Executa(const std::function<void()>& corpo);

  // Steps 1 and 2: the layout path (parameter, required, all stations) and the test that a
  // file is there. False after the missing-layout message.
  bool LeCaminho();
  // Step 3: "Conectando com impressora..." and the printer channel. False after "Erro na
  // impressora, verifique.".
  bool AbreImpressora(const QString& impressora);
  // Steps 1 to 3.
  bool Inicia(const QString& impressora);
  // The layout path: the parameter's, as LeCaminho read it; a routine may run another
  // file of the same folder (the staff-agreement receipt).
  const QString& Caminho() const { return caminho_; }
  void setCaminho(const QString& caminho) { caminho_ = caminho; }

  // Step 4's status text (documents that show it).
  void PreenchendoCampos();
  // Step 5: "Lendo layout externo..." and, for the documents that pass it, all columns of
  // the current establishment's row into `estabelecimento`, read-only. False when the
  // query cannot be opened (the opening routine has told the user).
  bool LendoLayout(db::Recordset* estabelecimento);
  // Step 6: ExecutaLayout in the active window's engine with the document's procedure.
  QVariant ExecutaLayout(QVariantList& argumentos);
  // Step 7: "Imprimindo..." and one job with the document's name.
  void Imprime(const QVariant& texto);

  // A recordset argument. The script sees it until the routine ends; after that the
  // object reads as a closed recordset, whatever the engine kept of it.
  QVariant Recordset(db::Recordset& rs);
  // A recordset argument that was never opened.
  static QVariant RecordsetFechado();
  // Appends the spare block: twenty empty texts and five unopened recordsets.
  static void AcrescentaReservas(QVariantList& argumentos);

 private:
  void Termina();
  void Trata(int numero, const QString& descricao);

  const DadosDocumento* dados_;
  QString caminho_;
  bool falhaDoMotor_ = false;  // the failure came from the script engine
  int linha_ = 0, coluna_ = 0;
  std::vector<std::shared_ptr<script::RecordsetObject>> recordsets_;
};

}  // namespace ImpPedOrc
