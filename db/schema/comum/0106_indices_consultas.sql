-- The cancellation window looks a sale up by its invoice number within the establishment.
create index pedidos_nf on pedidos (emp_codigo, est_codigo, ped_nf);
-- The planner's figures of the new index beside the older ones, so that a day's list is still
-- read by its date.
analyze pedidos;
