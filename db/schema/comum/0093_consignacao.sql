-- Consignments are created outside the programs and settled by the consignment window: one
-- consignment per company, establishment, number and complement, listed by customer.
create unique index consignacao_chave on consignacao (emp_codigo, est_codigo, con_numero, con_compl);
create index consignacao_cliente on consignacao (cf_docto, con_status);
