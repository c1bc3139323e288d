-- Indexes of the reads that a period, a customer or a product bounds: sales by issue, exit and
-- delivery date, a customer's sales, returns by date, a product's stock movements, instalments
-- by due date, settlements and cash-desk rows by day.
create index pedidos_emissao on pedidos (emp_codigo, est_codigo, ped_emissao);
create index pedidos_data on pedidos (emp_codigo, est_codigo, ped_data);
create index pedidos_entrega on pedidos (emp_codigo, est_codigo, ped_entrega);
create index pedidos_cliente on pedidos (cf_docto, ped_emissao);
create index pedidos_manut_data on pedidos_manut (emp_codigo, est_codigo, man_data);
create index mov_estoque_produto on mov_estoque (emp_codigo, est_codigo, prod_codigo, dat_movto);
create index receber_detalhe_vencto on receber_detalhe (emp_codigo, rd_vencto);
create index receber_movto_data on receber_movto (emp_codigo, rm_data);
create index mov_caixa_data on mov_caixa (emp_codigo, cx_data);
